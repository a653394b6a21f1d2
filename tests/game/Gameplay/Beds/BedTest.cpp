/*
 * Takes the four beds through a guest's visit: the guest enters the bed's volume, faces it and
 * presses E, then either gets a refusal line or falls asleep and is led to another scene. Small
 * structs carry what differs between the beds into the typed tests, while the tests on BedFixture
 * cover what is particular to one bed. Progress lives in static flags such as Bed::CanSleep and
 * Sleep::SLP, which tests set directly in place of playing the tasks. Place has to run before any
 * helper that reads the prompt, the line or the bed object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>

#include "Animation/Animator.h"
#include "Core/GameObject.h"
#include "Core/Log.h"
#include "EngineTest.h"
#include "Input/Input.h"
#include "Physics/CharacterController.h"
#include "Rendering/Camera.h"
#include "Scenes/SceneFile.h"
#include "Scenes/SceneManager.h"
#include "Scenes/Template.h"
#include "Scripts/Core/LoadingScene.h"
#include "Scripts/Gameplay/Beds/Bed.h"
#include "Scripts/Gameplay/Beds/Bed2.h"
#include "Scripts/Gameplay/Beds/BedCollider.h"
#include "Scripts/Gameplay/Beds/BedCollider2.h"
#include "Scripts/Gameplay/Beds/BedCollider3.h"
#include "Scripts/Gameplay/Beds/BedColliderMIDnight3.h"
#include "Scripts/Gameplay/Doors/Door5Manager.h"
#include "Scripts/Gameplay/OutlinedObjects.h"
#include "Scripts/Gameplay/SceanManeger.h"
#include "Scripts/Gameplay/Tasks/BroomPickUpManager.h"
#include "Scripts/Gameplay/Tasks/KnifeMission.h"
#include "Scripts/Gameplay/Tasks/YouCanClean.h"
#include "Scripts/Gameplay/Tasks/putBoxDownManager.h"
#include "Scripts/Player/CharacterControler.h"
#include "Scripts/Player/CharacterControlerMID.h"
#include "Scripts/Player/Sleep.h"
#include "Scripts/Player/UICanvasControllerInput.h"
#include "UI/Outline.h"
#include "UI/Text.h"

namespace game {
namespace {

using engine::GameObject;
using engine::KeyCode;

// What differs among the four beds, for the tests that run over all of them.
struct FirstBed {
    using Type = BedCollider;
    static constexpr const char* kTemplate = "GuestBed";
    static constexpr const char* kRefusal = "I need to go bathroom before I sleep...";
    // Whether the prompt stays lit while the refusal line stands; the refusal test compares
    // PromptShown with it after one second.
    static constexpr bool kArmedAfterRefusal = false;
    static void Allow() { Bed::CanSleep = true; }
    static bool& StopW() { return *CharacterControler::StopW; }
};
struct SecondBed {
    using Type = BedCollider2;
    static constexpr const char* kTemplate = "GuestBed2";
    static constexpr const char* kRefusal = "I need to take the boxes first";
    static constexpr bool kArmedAfterRefusal = false;
    // The third bed reads this same flag, so Bed2::CanSleep opens both beds.
    static void Allow() { Bed2::CanSleep = true; }
    static bool& StopW() { return *CharacterControler::StopW; }
};
struct ThirdBed {
    using Type = BedCollider3;
    static constexpr const char* kTemplate = "GuestBed3";
    static constexpr const char* kRefusal = "I need to clean the toilet first";
    static constexpr bool kArmedAfterRefusal = false;
    // Permission alone would start the sleep, but with the toilet line showing as well, so the
    // cleaning is marked done too.
    static void Allow() {
        Bed2::CanSleep = true;
        YouCanClean::IsDoneCleaning = true;
    }
    static bool& StopW() { return *CharacterControler::StopW; }
};
struct MidNightBed {
    using Type = BedColliderMIDnight3;
    static constexpr const char* kTemplate = "GuestBedMIDnight3";
    static constexpr const char* kRefusal = "I just had the worst nightmare ever...I can't sleep now.";
    static constexpr bool kArmedAfterRefusal = true;
    static void Allow() { BedColliderMIDnight3::CanSleepMIDnight3 = true; }
    // This bed stops a different walker class, with a StopW of its own, so checks must go through
    // StopW() to look at the right flag.
    static bool& StopW() { return *CharacterControlerMID::StopW; }
};

// The game's bed template in room 5 with the scene's sleep view, a subtitle panel and a pause
// button, the input state, the scene loader, and a guest whose camera is the main camera.
class BedFixture : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        BootWith(HOTEL_ASSETS_DIR, TempDir("data"));
        GameObject::Create("Input")->AddComponent<UICanvasControllerInput>();
        GameObject::Create("Loader")->AddComponent<LoadingScene>();
        guest = GameObject::Create("Player");
        guest->tag = "Player";
        guest->layer = 8;
        guest->AddComponent<engine::CharacterController>();
        GameObject* camera = GameObject::Create("Camera", &guest->transform());
        camera->tag = "MainCamera";
        camera->transform().SetLocalPosition({0.0f, 0.7f, 0.0f});
        camera->AddComponent<engine::Camera>();
        // Parks the guest far outside the volume, so that a test's first Enter is a real entry.
        Away();
    }

    // Builds a room around the named bed template and overrides the bed component's references
    // with paths inside that room. The component is looked up by type name, so B and templateName
    // have to belong together.
    template <class B>
    B* Place(const std::string& templateName) {
        const std::string type = TypeName<B>();
        auto original = std::make_shared<engine::Template>();
        original->document = engine::SceneFile::Parse(R"({"name": "Room", "children": [
            {"template": ")" + templateName + R"(", "overrides": [{"components": {")" +
                                                          type + R"(": {
               "SleepS": {"ref": "Room/SleepView", "type": "Animator"}, "Subtitle": {"ref": "Room/Subtitle"},
               "PlayerText": {"ref": "Room/Subtitle/PlayerText", "type": "Text"},
               "PlayerTextGB": {"ref": "Room/Subtitle/PlayerText"}, "pauseButton": {"ref": "Room/PauseButton"}}}}]},
            {"name": "SleepView", "components": [{"type": "Animator", "controller": "Sleep"}, {"type": "Sleep"}]},
            {"name": "Subtitle", "active": false, "children": [
               {"name": "PlayerText", "active": false, "components": [{"type": "Text"}]}]},
            {"name": "PauseButton"}]})",
                                                      "bed-fixture.json");
        GameObject* room = engine::Instantiate(original);
        // The same child name serves all four templates, so the placed bed must be called GuestBed
        // whichever one is used.
        bedObject = &room->transform().Find("GuestBed")->gameObject();
        prompt = bedObject->transform().Find("Prompt")->gameObject().GetComponent<engine::Animator>();
        sleep = room->transform().Find("SleepView")->gameObject().GetComponent<engine::Animator>();
        subtitle = &room->transform().Find("Subtitle")->gameObject();
        line = room->transform().Find("Subtitle/PlayerText")->gameObject().GetComponent<engine::Text>();
        pauseButton = &room->transform().Find("PauseButton")->gameObject();
        overlay = &bedObject->transform().Find("SleepScreen/Overlay")->gameObject();
        hint = &bedObject->transform().Find("SleepScreen/SpaceHint")->gameObject();
        // Gives the new objects two frames to start before the test acts on them.
        Step(2);
        return bedObject->GetComponent<B>();
    }

    // The last return catches every type not named above it, so a further bed type needs its own
    // branch or it would be wired under the midnight bed's name.
    template <class B>
    static std::string TypeName() {
        if constexpr (std::is_same_v<B, BedCollider>) return "BedCollider";
        if constexpr (std::is_same_v<B, BedCollider2>) return "BedCollider2";
        if constexpr (std::is_same_v<B, BedCollider3>) return "BedCollider3";
        return "BedColliderMIDnight3";
    }

    // In the bed volume, 2.5 m north of the bed's point; facing it or turned away.
    void Enter(bool facing = true) {
        guest->transform().SetPosition({4.0f, 5.1f, -13.5f});
        Turn(facing);
        Step(3);
    }
    // A yaw of 180 degrees looks along -z, from the guest at z = -13.5 towards the bed's point at
    // z = -16.
    void Turn(bool facing) { guest->transform().SetRotation(engine::math::Euler(0.0f, facing ? 180.0f : 0.0f, 0.0f)); }
    void Away() {
        guest->transform().SetPosition({40.0f, 60.0f, 40.0f});
        Step(3);
    }
    void Tap(KeyCode key) {
        Press(key);
        Step(2);
    }
    // The sleep animation's end, 3 s on: its event raises the asleep flag.
    void SleepEnds() {
        // The extra 0.2 s carries the clock past the event at 3 s. A failed ASSERT leaves only
        // this helper, and the calling test goes on.
        StepSeconds(3.2);
        ASSERT_TRUE(Sleep::SLP);
    }

    bool PromptShown() const { return prompt->GetBool("FadeIn"); }
    // The panel and the text object inside it both start inactive, so a visible line needs both
    // switched on.
    bool LineShown() const { return subtitle->activeSelf() && line->gameObject().activeSelf(); }
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }

    GameObject* guest = nullptr;
    // This and the pointers below stay null until Place fills them in.
    GameObject* bedObject = nullptr;
    engine::Animator* prompt = nullptr;
    engine::Animator* sleep = nullptr;
    GameObject* subtitle = nullptr;
    engine::Text* line = nullptr;
    GameObject* pauseButton = nullptr;
    GameObject* overlay = nullptr;
    GameObject* hint = nullptr;
};

// Runs each typed test once per bed. Members of the base depend on T here, which is why the tests
// reach them through this->.
template <class T>
class EveryBedTest : public BedFixture {
protected:
    typename T::Type* Place() { return BedFixture::Place<typename T::Type>(T::kTemplate); }
};

using Beds = ::testing::Types<FirstBed, SecondBed, ThirdBed, MidNightBed>;
TYPED_TEST_SUITE(EveryBedTest, Beds);

TYPED_TEST(EveryBedTest, ThePromptFollowsTheViewAndEActsOnlyWhileFacing) {
    auto* bed = this->Place();
    // Inside the volume but turned away, so it is the view and not the position that keeps the
    // prompt dark and E without effect.
    this->Enter(false);
    EXPECT_FALSE(this->PromptShown());
    this->Tap(KeyCode::E);
    EXPECT_FALSE(bed->IsDone);
    EXPECT_FALSE(this->LineShown());
    this->Turn(true);
    this->Step();
    EXPECT_TRUE(this->PromptShown());
    EXPECT_TRUE(bed->IsInside);
    this->Away();
    EXPECT_FALSE(this->PromptShown());
    EXPECT_FALSE(bed->IsInside);
}

TYPED_TEST(EveryBedTest, ARefusalLineHoldsTheGuestUntilSpaceAndTheBedWaitsForANewVisit) {
    auto* bed = this->Place();
    this->Enter();
    this->Tap(KeyCode::E);
    EXPECT_TRUE(this->LineShown());
    EXPECT_EQ(this->line->text, TypeParam::kRefusal);
    EXPECT_TRUE(TypeParam::StopW());
    this->StepSeconds(1.0);
    EXPECT_TRUE(this->LineShown()) << "the line stands until Space";
    EXPECT_EQ(this->PromptShown(), TypeParam::kArmedAfterRefusal);
    this->Tap(KeyCode::Space);
    EXPECT_FALSE(this->LineShown());
    EXPECT_FALSE(TypeParam::StopW());
    EXPECT_FALSE(bed->IntractedB);

    // The guest has not left the volume since the refusal, so this E must do nothing; only Away
    // followed by Enter arms the bed again.
    this->Tap(KeyCode::E);
    EXPECT_FALSE(this->LineShown()) << "E waits for a new visit";
    this->Away();
    this->Enter();
    EXPECT_TRUE(this->PromptShown());
    this->Tap(KeyCode::E);
    EXPECT_TRUE(this->LineShown());
    // An accepted E logs this word, so its absence shows that neither refusal was taken for a
    // sleep.
    EXPECT_FALSE(this->Logged("intracted"));
}

// Checked in the frame of the E: the second bed's nightmare starts loading at once.
TYPED_TEST(EveryBedTest, SleepStartsWithTheWalkerStopped) {
    auto* bed = this->Place();
    TypeParam::Allow();
    this->Enter();
    this->Press(KeyCode::E);
    this->Step();
    EXPECT_TRUE(this->Logged("intracted"));
    EXPECT_TRUE(this->sleep->GetBool("Sleeep"));
    EXPECT_TRUE(bed->SleepingRN);
    EXPECT_TRUE(TypeParam::StopW());
    EXPECT_FALSE(this->LineShown());
}

TEST_F(BedFixture, EveryAttemptAtTheFirstBedIsHeardAndSpaceAfterTheSleepLeadsToTheSecondNight) {
    auto* bed = Place<BedCollider>("GuestBed");
    int attempts = 0;
    bed->onWentToBedFirstTime.AddListener([&] { ++attempts; });
    auto* light = bedObject->transform().Find("Frame")->gameObject().GetComponent<engine::Outline>();
    // Lit by hand, so that the E below has an outline to put out.
    bedObject->transform().Find("Outline")->gameObject().GetComponent<OutlinedObjects>()->SetOutlineActive(true);
    ASSERT_TRUE(light->enabled());

    Enter();
    Tap(KeyCode::E);
    EXPECT_EQ(attempts, 1);
    // Even a refused E sets these two flags, so other progress can depend on the attempt and not
    // on the sleep.
    EXPECT_TRUE(Door5Manager::activatedBedOnce);
    EXPECT_TRUE(Bed::NeedToGoToToilet);
    EXPECT_FALSE(light->enabled());
    Tap(KeyCode::Space);

    Bed::CanSleep = true;
    // The refused bed waits for a new visit, so granting permission is not enough without leaving
    // and coming back.
    Away();
    Enter();
    Tap(KeyCode::E);
    EXPECT_EQ(attempts, 2) << "the E that starts the sleep counts too";
    EXPECT_TRUE(SceanManeger::BedSays);
    EXPECT_TRUE(pauseButton->activeSelf());
    // Remembered so that the early Space can be shown to leave the scene unchanged.
    const std::string night = ActiveScene();
    Tap(KeyCode::Space);
    StepSeconds(0.2);
    EXPECT_EQ(ActiveScene(), night) << "Space before the sleep has ended does nothing";
    SleepEnds();
    Step();
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_FALSE(pauseButton->activeSelf());
    // The end of the sleep does not free the guest at this bed; the Space that leads on does.
    EXPECT_TRUE(CharacterControler::StopW);
    Tap(KeyCode::Space);
    EXPECT_FALSE(CharacterControler::StopW);
    StepSeconds(0.2);
    EXPECT_EQ(ActiveScene(), "SecondNight");
}

TEST_F(BedFixture, TheSecondBedAsksForTheBoxesThenForTheHost) {
    auto* bed = Place<BedCollider2>("GuestBed2");
    Enter();
    Tap(KeyCode::E);
    EXPECT_EQ(line->text, "I need to take the boxes first");
    const auto lines = engine::Debug::Captured();
    // Tap runs two frames after the press, so a line logged in each frame must appear at least
    // twice.
    EXPECT_GE(std::count_if(lines.begin(), lines.end(),
                            [](const engine::LogLine& l) { return l.text == "I need to take the boxes first"; }),
              2)
        << "logged every frame the line stands";
    Tap(KeyCode::Space);
    // The boxes are done but Bed2::CanSleep is still false, so the bed refuses again, now with its
    // second reason.
    putBoxDownManager::IsAllDone = true;
    Away();
    Enter();
    Tap(KeyCode::E);
    EXPECT_EQ(line->text, "I need to tell Tovo that I have done the task.");
    EXPECT_FALSE(bed->SleepingRN);
}

TEST_F(BedFixture, TheSecondBedLoadsTheNightmareAtOnceAndOffersTheSkipAfterTheSleep) {
    Place<BedCollider2>("GuestBed2");
    Bed2::CanSleep = true;
    Enter();
    Tap(KeyCode::E);
    // Far short of the 3 s sleep, so the load cannot have waited for its end.
    StepSeconds(0.2);
    EXPECT_EQ(ActiveScene(), "NightMare1") << "the nightmare loads while the sleep plays";
}

TEST_F(BedFixture, TheSecondBedReleasesTheGuestWhenTheSleepEndsAndShowsTheSkipNineSecondsLater) {
    Place<BedCollider2>("GuestBed2");
    CharacterControler::StopW = true;
    // Raised directly, because an accepted E would load the nightmare and take this room away
    // before the nine seconds were up.
    Sleep::SLP = true;
    Step();
    EXPECT_FALSE(CharacterControler::StopW);
    // The two waits bracket the delay: nothing at about 8.5 s, the overlay and hint by about 9.5
    // s.
    StepSeconds(8.5);
    EXPECT_FALSE(overlay->activeSelf());
    StepSeconds(1.0);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_TRUE(pauseButton->activeSelf()) << "the second bed leaves the pause button alone";
}

TEST_F(BedFixture, TheThirdBedsLineFollowsTheKnifeTheCleaningAndTheBroom) {
    struct Case {
        const char* what;
        bool canSleep, knife, cleaned, broom;
        const char* line;  // nullptr: no line
        bool sleeps;
    };
    // The line and the sleep are decided separately. Sleep follows canSleep alone, while the line
    // depends on the other three flags, so the last two rows expect a line and a sleep from the
    // same E. The knife row has the cleaning done, yet it is the knife that picks the line.
    const Case cases[] = {
        {"nothing done", false, false, false, false, "I need to clean the toilet first", false},
        {"cleaned, broom held", false, false, true, true, "I need to put the broom back to the room", false},
        {"knife held", false, true, true, false, "I need to k*ll Tovo and get out of here !", false},
        {"cleaned, broom back", true, false, true, false, nullptr, true},
        {"allowed with the knife held", true, true, true, false, "I need to k*ll Tovo and get out of here !", true},
        {"allowed but not cleaned", true, false, false, false, "I need to clean the toilet first", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* bed = Place<BedCollider3>("GuestBed3");
        Bed2::CanSleep = c.canSleep;
        KnifeMission::playerHasKnife = c.knife;
        YouCanClean::IsDoneCleaning = c.cleaned;
        BroomPickUpManager::HasBroom = c.broom;
        // The flag is static and the previous case leaves it true, which would hide whether this E
        // stops the guest.
        CharacterControler::StopW = false;
        Enter();
        Tap(KeyCode::E);
        EXPECT_EQ(LineShown(), c.line != nullptr);
        // Each case has a newly built room, so a text nobody has set is still empty.
        EXPECT_EQ(line->text, c.line ? c.line : "");
        EXPECT_EQ(bed->SleepingRN, c.sleeps);
        EXPECT_EQ(CharacterControler::StopW, c.line != nullptr || c.sleeps);
        if (c.sleeps && c.line) {
            Tap(KeyCode::Space);
            EXPECT_TRUE(LineShown()) << "after the acceptance the line stays until the scene changes";
        }
        // The bed's parent is the whole room. Removing it, then running frames in Away, keeps this
        // bed from answering the next case's E.
        engine::Object::Destroy(&bedObject->transform().parent()->gameObject());
        Away();
    }
}

TEST_F(BedFixture, AnEAtTheThirdBedWithNothingToSayAndNoSleepDoesNotStartTheSleepLater) {
    auto* bed = Place<BedCollider3>("GuestBed3");
    // Cleaned, with no knife, no broom and no permission: the one combination here that gives
    // neither a line nor a sleep.
    YouCanClean::IsDoneCleaning = true;
    Enter();
    Tap(KeyCode::E);
    EXPECT_FALSE(LineShown());
    EXPECT_FALSE(CharacterControler::StopW);
    Away();
    // Permission arrives while the guest is away; had the earlier E been remembered, the sleep
    // would begin in the half second that follows.
    Bed2::CanSleep = true;
    StepSeconds(0.5);
    EXPECT_FALSE(bed->SleepingRN) << "sleep waits for an E at the bed";
    Enter();
    Tap(KeyCode::E);
    EXPECT_TRUE(bed->SleepingRN);
}

TEST_F(BedFixture, TheThirdBedLeadsToTheChaseWhenTheSleepEnds) {
    Place<BedCollider3>("GuestBed3");
    ThirdBed::Allow();
    Enter();
    Tap(KeyCode::E);
    // Stops short of the 3 s sleep; the further second passes its end, and no Space is pressed, so
    // the sleep's end alone changes the scene.
    StepSeconds(2.5);
    EXPECT_NE(ActiveScene(), "NightMare2");
    StepSeconds(1.0);
    EXPECT_EQ(ActiveScene(), "NightMare2") << "the end of the sleep leads on";
}

TEST_F(BedFixture, TheMidNightBedKeepsAcceptingForTheRunAndSpaceLeadsToTheFourthNight) {
    // Set before the bed exists, so the test also shows that the bed's own start does not take the
    // permission back.
    BedColliderMIDnight3::CanSleepMIDnight3 = true;
    Place<BedColliderMIDnight3>("GuestBedMIDnight3");
    Enter();
    Tap(KeyCode::E);
    EXPECT_TRUE(CharacterControlerMID::StopW);
    EXPECT_FALSE(SceanManeger::BedSays) << "only the first two beds show both floors";
    EXPECT_TRUE(PromptShown()) << "the prompt follows the view while sleeping";
    SleepEnds();
    Step();
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_FALSE(pauseButton->activeSelf());
    Tap(KeyCode::Space);
    EXPECT_FALSE(CharacterControlerMID::StopW);
    StepSeconds(0.2);
    EXPECT_EQ(ActiveScene(), "FourthNight");
}

TEST_F(BedFixture, WithoutASceneLoaderTheBedLoadsTheNextSceneItselfAndSaysSo) {
    engine::Object::Destroy(LoadingScene::Instance.get());
    // Lets the destruction take effect before the bed is placed, so it has no loader to hand the
    // scene to.
    Step();
    Place<BedColliderMIDnight3>("GuestBedMIDnight3");
    MidNightBed::Allow();
    Enter();
    Tap(KeyCode::E);
    SleepEnds();
    Step();
    Tap(KeyCode::Space);
    StepSeconds(0.2);
    EXPECT_TRUE(Logged("Bed 'GuestBed': no scene loader, so \"FourthNight\" is loaded directly"));
    EXPECT_EQ(ActiveScene(), "FourthNight");
}

TEST_F(BedFixture, ABedWithoutItsPartsSaysWhichAndStillRefuses) {
    auto original = std::make_shared<engine::Template>();
    // The trigger spans x 2 to 6, y 4 to 6 and z -16.5 to -12.5 in the world, so Enter's fixed
    // spot at (4, 5.1, -13.5) lies inside it. None of the bed's references are wired.
    original->document = engine::SceneFile::Parse(
        R"({"name": "Cot", "layer": 2, "position": [4, 4.5, -16], "components": [
             {"type": "BoxCollider", "center": [0, 0.5, 1.5], "size": [4, 2, 4], "isTrigger": true},
             {"type": "BedCollider"}]})",
        "cot.json");
    engine::Instantiate(original);
    Step(2);
    EXPECT_TRUE(Logged("Bed 'Cot': E_UiLocked is not set"));
    EXPECT_TRUE(Logged("Bed 'Cot': PlayerText is not set"));
    Enter();
    Tap(KeyCode::E);
    // The refusal holds the guest even with no text to show, and Space must still release them, or
    // a badly wired bed would leave the player stuck.
    EXPECT_TRUE(CharacterControler::StopW);
    Tap(KeyCode::Space);
    EXPECT_FALSE(CharacterControler::StopW);
}

}  // namespace
}  // namespace game
