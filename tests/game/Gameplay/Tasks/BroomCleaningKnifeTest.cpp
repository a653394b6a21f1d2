/*
 * Plays the third night's chores in a small scene of three trigger volumes. Taking the broom opens
 * the WC and lights the glow; the sweep freezes the guest and then re-arms the broom spot, where
 * putting the broom back locks the WC and allows sleep. Broom and knife exclude each other: taking
 * one sends the other back. Broom and cleaning progress lives in statics that starting a scene
 * clears, while the held knife carries over. The last two tests cover the older knife pick-up on
 * its own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "InteractFixture.h"
#include "Scripts/Gameplay/Beds/Bed2.h"
#include "Scripts/Gameplay/Conversations/ConverationHandler.h"
#include "Scripts/Gameplay/Doors/DoorWCManager.h"
#include "Scripts/Gameplay/Exits/ExitDoorManager.h"
#include "Scripts/Gameplay/OutlinedObjects.h"
#include "Scripts/Gameplay/Tasks/BroomPickUpManager.h"
#include "Scripts/Gameplay/Tasks/GlowingGround.h"
#include "Scripts/Gameplay/Tasks/KnifeMission.h"
#include "Scripts/Gameplay/Tasks/PickUpKnife.h"
#include "Scripts/Gameplay/Tasks/YouCanClean.h"
#include "Scripts/Gameplay/Toilets/Toilet3.h"
#include "Scripts/Player/CharacterControler.h"
#include "Services/Haptics.h"
#include "Time/Time.h"
#include "UI/Outline.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

// The spots lie 10 m apart and each volume is 3 m wide, reaching 1.5 m either way along x, so the
// guest stands in at most one of them at a time.
constexpr Vector3 kBroomSpot{0.0f, 1.1f, 0.0f};
constexpr Vector3 kCleaningSpot{10.0f, 1.1f, 0.0f};
constexpr Vector3 kKnife{20.0f, 1.1f, 0.0f};

// The third night's chores as the scene data wires them: the broom spot with its outline, the
// glow marker, the cleaning spot with the host and the key it hides and shows, and the wall knife,
// each in a volume of its own along the x axis.
constexpr const char* kChores = R"({"objects": [
  {"name": "Broom", "components": [{"type": "Outline"}]},
  {"name": "BroomInCam"},
  {"name": "BroomInHands", "components": [{"type": "Animator", "controller": "Broom"}]},
  {"name": "BroomSound", "components": [{"type": "AudioSource", "clip": "Click", "playOnAwake": false}]},
  {"name": "BroomPrompt", "components": [{"type": "Animator", "controller": "Prompt"}], "children": [{"name": "Label"}]},
  {"name": "BroomOutline", "components": [{"type": "OutlinedObjects", "objects": [{"ref": "Broom", "type": "Outline"}]}]},
  {"name": "Glow", "components": [{"type": "GlowingGround", "animator": {"ref": "Glow/Marker"}}],
   "children": [{"name": "Marker", "active": false}]},
  {"name": "BroomSpot", "position": [0, 1, 0], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [3, 2, 3]},
    {"type": "BroomPickUpManager", "PickSoundX": {"ref": "BroomSound", "type": "AudioSource"},
     "E_UiLocked": {"ref": "BroomPrompt", "type": "Animator"}, "Broom": {"ref": "Broom"},
     "BroomInPlayerCam": {"ref": "BroomInCam"}, "BroomInPlayerBody": {"ref": "BroomInHands"},
     "CleaningAnim": {"ref": "BroomInHands", "type": "Animator"}, "knifeMission": {"ref": "Knife", "type": "KnifeMission"},
     "glowingGround": {"ref": "Glow", "type": "GlowingGround"}, "broomOutline": {"ref": "BroomOutline", "type": "OutlinedObjects"}}]},
  {"name": "Host"},
  {"name": "Key"},
  {"name": "CleanPrompt", "components": [{"type": "Animator", "controller": "Prompt"}], "children": [{"name": "Label"}]},
  {"name": "CleaningSpot", "position": [10, 1, 0], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [3, 2, 3]},
    {"type": "YouCanClean", "E_UiLocked": {"ref": "CleanPrompt", "type": "Animator"}, "Bromm": {"ref": "Host"},
     "KeyPickuper": {"ref": "Key"}}]},
  {"name": "WallKnife"},
  {"name": "HandKnife"},
  {"name": "KnifePrompt", "components": [{"type": "Animator", "controller": "Prompt"}], "children": [{"name": "Label"}]},
  {"name": "Knife", "position": [20, 1, 0], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [3, 2, 3]},
    {"type": "AudioSource", "playOnAwake": false},
    {"type": "KnifeMission", "m_PickUp": "Click", "m_InteractButtonAnimator": {"ref": "KnifePrompt", "type": "Animator"},
     "m_PlayerKnife": {"ref": "HandKnife"}, "wallKnife": {"ref": "WallKnife"}}]}
]})";

// Records the events of the three chores beside the state of the scene. broomEvents keeps their
// order too: true for a pick-up, false for a return.
class ChoresTest : public InteractFixture {
protected:
    void SetUp() override {
        InteractFixture::SetUp();
        Build(kChores);
        broom = Find<BroomPickUpManager>("BroomSpot");
        cleaning = Find<YouCanClean>("CleaningSpot");
        knife = Find<KnifeMission>("Knife");
        // A missing component ends the set-up here, before the lines below would use its pointer.
        ASSERT_TRUE(broom && cleaning && knife);
        broom->onBroomPickedUp.AddListener([this](bool held) { broomEvents.push_back(held); });
        cleaning->onCleanUpDone.AddListener([this] { ++cleaningEvents; });
        knife->onKnifePickedUp.AddListener([this] { ++knifeEvents; });
        // The listeners are in place before this first frame, so an event raised at the start
        // would be recorded as well.
        Step();
    }
    static bool Active(const char* name) { return Object(name)->activeSelf(); }
    // A prompt counts as shown when its animator's FadeIn is set; the Label under it is not looked
    // at.
    static bool Prompted(const char* prompt) { return Find<engine::Animator>(prompt)->GetBool("FadeIn"); }
    static bool Outlined() { return Find<engine::Outline>("Broom")->enabled(); }
    // A running total, so a test compares it with the sum over all its actions and not with the
    // last one.
    static int Haptics() { return int(engine::Haptics::headless()->requests().size()); }

    void TakeBroom() {
        WalkTo(kBroomSpot);
        PressE();
    }
    void Clean() {
        WalkTo(kCleaningSpot);
        PressE();
        // A tenth of a second over the sweep's own length, so that its end has run before the
        // caller looks.
        StepSeconds(YouCanClean::kCleaningSeconds + 0.1);
    }
    void TakeKnife() {
        WalkTo(kKnife);
        PressE();
    }

    BroomPickUpManager* broom = nullptr;
    YouCanClean* cleaning = nullptr;
    KnifeMission* knife = nullptr;
    std::vector<bool> broomEvents;
    int cleaningEvents = 0;
    int knifeEvents = 0;
};

TEST_F(ChoresTest, EveryStartSetsTheNightAfreshButTheHeldKnifeStays) {
    EXPECT_TRUE(Active("Broom"));
    EXPECT_FALSE(Active("BroomInCam"));
    EXPECT_FALSE(Active("BroomInHands"));
    EXPECT_FALSE(Active("Key"));
    EXPECT_FALSE(Active("HandKnife"));

    // The five flags are raised between the new boot and the first Step(), so those found false
    // afterwards were cleared by the start. broom, cleaning and knife still point into SetUp's
    // scene, which is why only statics are read from here on.
    BootWith(HOTEL_ASSETS_DIR, TempDir("data"));
    BroomPickUpManager::IsDone = true;
    BroomPickUpManager::HasBroom = true;
    YouCanClean::IsCleaning = true;
    YouCanClean::IsDoneCleaning = true;
    KnifeMission::playerHasKnife = true;
    Build(kChores);
    Step();
    EXPECT_FALSE(BroomPickUpManager::IsDone);
    EXPECT_FALSE(BroomPickUpManager::HasBroom);
    EXPECT_FALSE(YouCanClean::IsCleaning);
    EXPECT_FALSE(YouCanClean::IsDoneCleaning);
    EXPECT_TRUE(KnifeMission::playerHasKnife);
}

TEST_F(ChoresTest, TheBroomTakenBeforeTheCleaningOpensTheWcLightsTheGlowAndTheSpotGoesQuiet) {
    // Outline and lock are both switched on by hand, so that finding them off later is the broom's
    // doing and not their initial state.
    Find<OutlinedObjects>("BroomOutline")->SetOutlineActive(true);
    DoorWCManager::DoorIsLocked = true;
    WalkTo(kBroomSpot);
    EXPECT_TRUE(Prompted("BroomPrompt"));
    PressE();
    EXPECT_TRUE(BroomPickUpManager::HasBroom);
    EXPECT_TRUE(BroomPickUpManager::IsDone);
    EXPECT_FALSE(Active("Broom"));
    EXPECT_TRUE(Active("BroomInCam"));
    EXPECT_FALSE(DoorWCManager::DoorIsLocked);
    EXPECT_FALSE(Outlined());
    EXPECT_TRUE(Active("Glow/Marker"));
    EXPECT_FALSE(Prompted("BroomPrompt"));
    EXPECT_EQ(Starts("BroomSound"), 1);
    EXPECT_EQ(engine::Haptics::headless()->requests(),
              std::vector<engine::HapticType>{engine::HapticType::MediumImpact});
    EXPECT_EQ(broomEvents, std::vector<bool>{true});

    PressE();
    EXPECT_EQ(Starts("BroomSound"), 1) << "held and not cleaned: E does nothing";
    // Entering afresh shows that the spot is quiet for as long as the broom is held uncleaned, and
    // not just for the rest of one visit.
    WalkAway();
    WalkTo(kBroomSpot);
    EXPECT_FALSE(Prompted("BroomPrompt")) << "and the volume does not arm";
}

TEST_F(ChoresTest, FourSecondsOfSweepingFreezeTheGuestThenTheWcOpensTheHostGoesAndTheKeyShows) {
    // The pick-up comes first because it shows BroomInCam and the glow marker, the very states
    // that the sweep then swaps out.
    TakeBroom();
    WalkTo(kCleaningSpot);
    EXPECT_TRUE(Logged("Debugging"));
    EXPECT_FALSE(Toilet3::DoIHavePic);
    EXPECT_TRUE(Prompted("CleanPrompt"));
    PressE();
    EXPECT_EQ(cleaningEvents, 1);
    EXPECT_TRUE(CharacterControler::StopW);
    EXPECT_TRUE(YouCanClean::IsCleaning);
    // The pick-up had opened the WC. It is shut for the length of the sweep and opens again at the
    // end.
    EXPECT_TRUE(DoorWCManager::DoorIsLocked);
    EXPECT_FALSE(Prompted("CleanPrompt"));
    EXPECT_TRUE(Active("BroomInHands"));
    EXPECT_FALSE(Active("BroomInCam"));
    EXPECT_TRUE(Find<engine::Animator>("BroomInHands")->GetBool("Clean"));
    EXPECT_FALSE(Active("Glow/Marker"));

    engine::Time::SetTimeScale(0.0f);
    // Ten paused seconds are more than twice the sweep, so a timer on real time would have ended
    // it here.
    StepSeconds(10.0);
    EXPECT_TRUE(YouCanClean::IsCleaning) << "a paused game holds the sweep";
    engine::Time::SetTimeScale(1.0f);
    // This wait and the 0.3 s after it pin the end of the sweep between 3.8 and about 4.1 s of
    // running time.
    StepSeconds(3.8);
    EXPECT_TRUE(YouCanClean::IsCleaning);
    StepSeconds(0.3);
    EXPECT_FALSE(YouCanClean::IsCleaning);
    EXPECT_TRUE(YouCanClean::IsDoneCleaning);
    EXPECT_FALSE(CharacterControler::StopW);
    EXPECT_FALSE(DoorWCManager::DoorIsLocked);
    EXPECT_TRUE(ConverationHandler::noInteraction);
    EXPECT_FALSE(Active("Host"));
    EXPECT_TRUE(Active("Key"));
    EXPECT_FALSE(BroomPickUpManager::IsDone) << "the broom spot arms again for the put-back";
    EXPECT_TRUE(Active("BroomInCam")) << "the carried pose returns";
    EXPECT_FALSE(Active("BroomInHands"));
    EXPECT_FALSE(Find<engine::Animator>("BroomInHands")->GetBool("Clean"));
}

TEST_F(ChoresTest, TheCleaningSpotReArmsAfterTheGuestLeavesAndAnotherERunsTheWholeCleaningAgain) {
    // No broom is taken in this test: the cleaning spot runs without asking for one.
    Clean();
    PressE();
    EXPECT_EQ(cleaningEvents, 1) << "once a visit";
    WalkAway();
    Clean();
    EXPECT_EQ(cleaningEvents, 2);
    EXPECT_FALSE(CharacterControler::StopW);
}

TEST_F(ChoresTest, ThePutBackAfterTheCleaningLocksTheWcAllowsSleepAndRepeatsUntilTheGuestLeaves) {
    TakeBroom();
    // The end of the sweep clears the spot's IsDone while the guest still carries the broom, so
    // the next E there returns the broom instead of taking it.
    Clean();
    WalkTo(kBroomSpot);
    EXPECT_TRUE(Prompted("BroomPrompt"));
    PressE();
    EXPECT_FALSE(BroomPickUpManager::HasBroom);
    EXPECT_TRUE(Active("Broom"));
    EXPECT_FALSE(Active("BroomInCam"));
    EXPECT_TRUE(broom->IsDoneC);
    EXPECT_TRUE(DoorWCManager::DoorIsLocked);
    EXPECT_TRUE(Bed2::CanSleep);
    EXPECT_FALSE(Prompted("BroomPrompt"));
    // One start for the pick-up and one for the return.
    EXPECT_EQ(Starts("BroomSound"), 2);
    EXPECT_EQ(broomEvents, (std::vector<bool>{true, false}));

    // Both effects are undone by hand, so finding them set again shows that the second E repeats
    // them and not only the sound.
    DoorWCManager::DoorIsLocked = false;
    Bed2::CanSleep = false;
    PressE();
    EXPECT_EQ(Starts("BroomSound"), 3) << "still inside: the put-back repeats";
    EXPECT_TRUE(DoorWCManager::DoorIsLocked);
    EXPECT_TRUE(Bed2::CanSleep);
    WalkAway();
    WalkTo(kBroomSpot);
    EXPECT_FALSE(Prompted("BroomPrompt"));
    // After a new entry E is ignored, so the sound count stays at 3. What ends the repeats is
    // leaving the volume, not a number of presses.
    PressE();
    EXPECT_EQ(Starts("BroomSound"), 3);
}

TEST_F(ChoresTest, TheKnifeSendsAHeldBroomBackBarsSleepAndTheBroomSpotOffersItselfAgain) {
    TakeBroom();
    // Sleep is allowed by hand so that the knife can be seen to bar it; without this the check
    // below could pass on a flag that was false already.
    Bed2::CanSleep = true;
    TakeKnife();
    EXPECT_EQ(knifeEvents, 1);
    EXPECT_TRUE(KnifeMission::playerHasKnife);
    EXPECT_TRUE(Active("HandKnife"));
    EXPECT_FALSE(Active("WallKnife"));
    EXPECT_FALSE(BroomPickUpManager::HasBroom);
    EXPECT_TRUE(Active("Broom"));
    EXPECT_FALSE(Active("BroomInCam"));
    EXPECT_FALSE(Bed2::CanSleep);
    // Taking the knife returns the broom with the same event and sound as a put-back: hence the
    // false in the list and the second start of BroomSound.
    EXPECT_EQ(broomEvents, (std::vector<bool>{true, false}));
    EXPECT_EQ(Starts("BroomSound"), 2);
    EXPECT_EQ(Starts("Knife"), 1);
    // One request for the broom and one for the knife: sending the broom back adds none of its
    // own.
    EXPECT_EQ(Haptics(), 2);
    EXPECT_TRUE(Prompted("KnifePrompt")) << "the knife's prompt stays until the guest leaves";

    WalkAway();
    EXPECT_FALSE(Prompted("KnifePrompt"));
    WalkTo(kKnife);
    EXPECT_FALSE(Prompted("KnifePrompt")) << "no prompt while the knife is held";
    PressE();
    EXPECT_EQ(knifeEvents, 1);

    // No cleaning has been done here. The return forced by the knife is enough to arm the spot
    // again, and the next E is a first pick-up once more.
    WalkTo(kBroomSpot);
    EXPECT_TRUE(Prompted("BroomPrompt"));
    PressE();
    EXPECT_TRUE(BroomPickUpManager::HasBroom) << "a pick-up again";
}

TEST_F(ChoresTest, TheKnifeWithoutABroomLeavesTheBroomSpotAlone) {
    TakeKnife();
    // The knife acts on the broom spot only when a broom is held, so here there is no event, no
    // sound and no change to the broom on its spot.
    EXPECT_TRUE(broomEvents.empty());
    EXPECT_EQ(Starts("BroomSound"), 0);
    EXPECT_TRUE(Active("Broom"));
}

// Once the knife has killed the host nothing can kill him again: the broom must not close the
// only way out that is left.
TEST_F(ChoresTest, TheBroomTakenWhileTheKnifeIsHeldHangsTheKnifeBackAndLeavesTheWinningExitAsItWas) {
    TakeKnife();
    // Raised by hand once the knife is taken, so the check after TakeBroom() shows whether the
    // pick-up touches it.
    ExitDoorManager::canExit = true;
    TakeBroom();
    EXPECT_FALSE(KnifeMission::playerHasKnife);
    EXPECT_FALSE(Active("HandKnife"));
    EXPECT_TRUE(Active("WallKnife"));
    EXPECT_TRUE(ExitDoorManager::canExit);
    // With the knife back on the wall its own spot prompts again, so the exchange can also go the
    // other way.
    WalkTo(kKnife);
    EXPECT_TRUE(Prompted("KnifePrompt"));
}

TEST_F(ChoresTest, AKnifeStillHeldFromAnEarlierSceneIsInTheGuestsHandAndCannotBeTakenAgain) {
    BootWith(HOTEL_ASSETS_DIR, TempDir("data"));
    // Set before Build, as if left over from the earlier scene, so the knife's start finds it
    // already true. The input object and the tagged guest are made anew after the boot, and
    // `player` is set to the new guest before he walks.
    KnifeMission::playerHasKnife = true;
    engine::GameObject::Create("Input")->AddComponent<UICanvasControllerInput>();
    player = GameObject::Create("Player");
    player->tag = "Player";
    player->AddComponent<engine::CharacterController>();
    Build(kChores);
    Step();
    EXPECT_TRUE(Active("HandKnife")) << "the scene shows the knife the guest holds";
    EXPECT_FALSE(Active("WallKnife"));
    WalkTo(kKnife);
    EXPECT_FALSE(Prompted("KnifePrompt"));
    // E must neither take the knife a second time nor hang it back: both objects stay as the start
    // left them.
    PressE();
    EXPECT_TRUE(Active("HandKnife"));
    EXPECT_FALSE(Active("WallKnife"));
}

TEST_F(ChoresTest, ABroomSpotWithoutItsOptionalPartsStillGivesAndTakesTheBroom) {
    BootWith(HOTEL_ASSETS_DIR, TempDir("data"));
    engine::GameObject::Create("Input")->AddComponent<UICanvasControllerInput>();
    player = GameObject::Create("Player");
    player->tag = "Player";
    player->AddComponent<engine::CharacterController>();
    // Only the volume and the bare component: the references that the broom spot has in kChores
    // are left out, sound, prompt and broom among them.
    Build(R"({"objects": [{"name": "BareSpot", "position": [0, 1, 0], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [3, 2, 3]}, {"type": "BroomPickUpManager"}]}]})");
    Step();
    WalkTo(kBroomSpot);
    PressE();
    EXPECT_TRUE(BroomPickUpManager::HasBroom);
    // These two flags give the state a finished sweep leaves, since this scene has no cleaning
    // spot. They turn the next E from a pick-up into a return, with the guest still inside from
    // the first press.
    YouCanClean::IsDoneCleaning = true;
    BroomPickUpManager::IsDone = false;
    PressE();
    EXPECT_FALSE(BroomPickUpManager::HasBroom);
    EXPECT_TRUE(Logged("Broom spot 'BareSpot': Broom is not set"));
    // An unset part is reported by the spot's own message, and no missing-reference error turns up
    // in the log.
    EXPECT_FALSE(Logged("MissingReference"));
}

// The older pick-up: no prompt, the fourth E hands the knife over, counting across visits.
TEST_F(InteractFixture, TheOlderKnifePickUpHandsTheKnifeOverAtTheFourthPress) {
    Build(R"({"objects": [{"name": "HeldKnife"}, {"name": "OldKnife", "position": [0, 1, 0], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [3, 2, 3]},
        {"type": "PickUpKnife", "KnifeOnPlayer": {"ref": "HeldKnife"}}]}]})");
    Step();
    auto* pickUp = Find<PickUpKnife>("OldKnife");
    EXPECT_FALSE(Object("HeldKnife")->activeSelf());
    WalkTo(kBroomSpot);
    PressE();
    PressE();
    // Two presses before the walk and two after it make 4, so leaving the volume does not reset
    // the count.
    WalkAway();
    WalkTo(kBroomSpot);
    PressE();
    EXPECT_FALSE(PickUpKnife::HasKnife);
    PressE();
    EXPECT_TRUE(PickUpKnife::HasKnife);
    EXPECT_TRUE(pickUp->isComplitlyDone);
    EXPECT_TRUE(Object("HeldKnife")->activeSelf());
    EXPECT_EQ(Count("Drop A KEY"), 1);
    // A fifth press is not counted once the knife is handed over, so SpamNumber stays at 4.
    PressE();
    EXPECT_EQ(pickUp->SpamNumber, 4);
}

TEST_F(InteractFixture, AnOlderKnifePickUpStartingPastItsCountHandsTheKnifeOverAtTheNextPress) {
    // Counting up from 9 never meets 4 exactly. The first press still hands the knife over, so the
    // condition is that the number is reached or passed; a check for equality would leave this
    // pick-up stuck.
    Build(R"({"objects": [{"name": "HeldKnife"}, {"name": "OldKnife", "position": [0, 1, 0], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [3, 2, 3]},
        {"type": "PickUpKnife", "SpamNumber": 9, "KnifeOnPlayer": {"ref": "HeldKnife"}}]}]})");
    Step();
    WalkTo(kBroomSpot);
    PressE();
    EXPECT_TRUE(PickUpKnife::HasKnife);
    EXPECT_TRUE(Object("HeldKnife")->activeSelf());
}

}  // namespace
}  // namespace game
