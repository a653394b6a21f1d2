/*
 * Tests the third-night and fourth-night conversations together with the broom and cleaning spots
 * whose events they save, and the kill that the knife makes possible on the fourth. StartNight
 * builds the scene from JSON pieces, wires the desk and steps past the record's replay, so records
 * and flags meant for the replay are set before it. Tests then talk through key taps or call the
 * chore objects directly. Results are read from static flags, from which objects are active, from
 * the saved record and from captured log lines.
 */
#include <gtest/gtest.h>

#include <string>

#include "Audio/AudioMixer.h"
#include "ConversationFixture.h"
#include "Core/Log.h"
#include "Scripts/Core/VibrationsManager.h"
#include "Scripts/Gameplay/Beds/Bed2.h"
#include "Scripts/Gameplay/Beds/Bed4.h"
#include "Scripts/Gameplay/Conversations/ColliderTable3.h"
#include "Scripts/Gameplay/Conversations/ColliderTable4.h"
#include "Scripts/Gameplay/Conversations/WTF.h"
#include "Scripts/Gameplay/Doors/Door1Manager2.h"
#include "Scripts/Gameplay/Doors/DoorWCManager.h"
#include "Scripts/Gameplay/Exits/ExitDoorManager.h"
#include "Scripts/Gameplay/OutlinedObjects.h"
#include "Scripts/Gameplay/Tasks/BoxTaskManager.h"
#include "Scripts/Gameplay/Tasks/BroomPickUpManager.h"
#include "Scripts/Gameplay/Tasks/KnifeMission.h"
#include "Scripts/Gameplay/Tasks/YouCanClean.h"
#include "Scripts/Gameplay/Toilets/Toilet3.h"
#include "Scripts/Player/CharacterControler.h"
#include "Services/Haptics.h"
#include "UI/Outline.h"

namespace game {
namespace {

using engine::GameObject;
using engine::KeyCode;

// Gives one JSON member whose segment holds a single host line: field getTheBroomSegment with text
// Broom. becomes that key with one spoken line, isBromm true. The text is pasted in without
// escaping, so it must contain no quotes or backslashes.
std::string Lines(const std::string& field, const std::string& text) {
    return "\"" + field + R"(": {"spokenLines": [{"isBromm": true, "line": ")" + text + "\"}]}";
}

// The broom spot, the cleaning spot with the host and the key, the glow marker and the broom's
// outline, far from the conversation, as the third and fourth nights wire them.
const std::string kChores = R"(
    {"name": "Broom", "components": [{"type": "Outline"}]},
    {"name": "BroomInCam"}, {"name": "BroomInHands"},
    {"name": "BroomSpot", "position": [0, 1, -60], "components": [{"type": "BroomPickUpManager",
       "Broom": {"ref": "Night/Broom"}, "BroomInPlayerCam": {"ref": "Night/BroomInCam"},
       "BroomInPlayerBody": {"ref": "Night/BroomInHands"}}]},
    {"name": "BroomOutline", "components": [{"type": "OutlinedObjects", "objects": [{"ref": "Night/Broom", "type": "Outline"}]}]},
    {"name": "Glow", "components": [{"type": "GlowingGround", "animator": {"ref": "Night/Glow/Marker"}}],
     "children": [{"name": "Marker", "active": false}]},
    {"name": "Bromm"}, {"name": "Key"},
    {"name": "CleaningSpot", "position": [0, 1, -80], "components": [{"type": "YouCanClean",
       "Bromm": {"ref": "Night/Bromm"}, "KeyPickuper": {"ref": "Night/Key"}}]})";

class LaterNightConversationTest : public ConversationFixture {
protected:
    // Takes a path below the root, so Glow/Marker reaches a grandchild. The object must exist,
    // since the result of Find is dereferenced unchecked.
    GameObject* Part(const std::string& path) const { return &root->transform().Find(path)->gameObject(); }
    bool Active(const std::string& path) const { return Part(path)->activeSelf(); }
    bool BroomOutlined() const { return Part("Broom")->GetComponent<engine::Outline>()->enabled(); }
    // Compares whole lines, so a message that merely contains the text is not counted; each match
    // adds one.
    static int Count(const std::string& line) {
        int n = 0;
        for (const auto& l : engine::Debug::Captured()) n += l.text == line;
        return n;
    }
    static int Saves() {
        int n = 0;
        // Matches the beginning only, because what follows in the message may differ from save to
        // save.
        for (const auto& l : engine::Debug::Captured()) n += l.text.starts_with("💾 SaveTasks: saved scene");
        return n;
    }
    void Talk() {
        Tap(KeyCode::E);
        // Space is tapped until the panel closes, at most ten times, so a segment may have several
        // lines and a stuck panel still ends the loop.
        for (int i = 0; i < 10 && waiting(); ++i) {
            StepSeconds(0.25);
            Tap(KeyCode::Space);
        }
    }
    // A segment is on screen.
    bool waiting() const { return panel->activeSelf(); }

    GameObject* root = nullptr;
    BroomPickUpManager* broom = nullptr;
    YouCanClean* cleaning = nullptr;
};

class ThirdNightConversationTest : public LaterNightConversationTest {
protected:
    void StartNight() {
        root = Build(R"({"name": "Night", "children": [)" + kChores + R"(,
            {"name": "Desk", "position": [0, 1, 0], "components": [
               {"type": "BoxCollider", "size": [6, 2, 6], "isTrigger": true},
               {"type": "ColliderTable3", "broomOutline": {"ref": "Night/BroomOutline", "type": "OutlinedObjects"},
                "youCanClean": {"ref": "Night/CleaningSpot", "type": "YouCanClean"},
                "broomPickUpManager": {"ref": "Night/BroomSpot", "type": "BroomPickUpManager"},
                "glowingGround": {"ref": "Night/Glow", "type": "GlowingGround"}, )" +
                     Lines("cleanToiletSegment", "The toilet needs you.") + ", " +
                     Lines("getTheBroomSegment", "The broom. Now.") + R"(}],
             "children": [{"name": "HostPoint", "position": [0, 0.8, 2]}]}]})");
        // Index 3 names this night's record. The broom and cleaning spots are kept as pointers so
        // that tests can trigger them without walking the player there.
        desk = Wire<ColliderTable3>(*Part("Desk"), 3);
        broom = Part("BroomSpot")->GetComponent<BroomPickUpManager>();
        cleaning = Part("CleaningSpot")->GetComponent<YouCanClean>();
        Step();
        StepSeconds(0.2);
    }

    ColliderTable3* desk = nullptr;
};

TEST_F(ThirdNightConversationTest,
       TheFirstTalkOpensTheStairHallLightsTheBroomAndClosesTheToiletThenTheBroomRequestRepeats) {
    Bed2::NeedToGoToToilet = true;
    BoxTaskManager::BrommLetYou = true;
    Door1Manager2::DoorIsLocked = true;
    Toilet3::DoIHavePic = true;
    StartNight();
    EXPECT_FALSE(Bed2::NeedToGoToToilet);
    EXPECT_FALSE(BoxTaskManager::BrommLetYou);
    EXPECT_FALSE(BroomOutlined());

    Enter();
    Face();
    Tap(KeyCode::E);
    EXPECT_EQ(hostText->text, "The toilet needs you.");
    StepSeconds(0.25);
    Tap(KeyCode::Space);
    // An assertion that stops the test, because the next line dereferences the record and there
    // may be none.
    ASSERT_TRUE(Saved(3));
    EXPECT_EQ(Saved(3)->segmentIndex, 1);
    EXPECT_TRUE(BroomOutlined());
    EXPECT_FALSE(Door1Manager2::DoorIsLocked);
    EXPECT_FALSE(Toilet3::DoIHavePic);

    Talk();
    EXPECT_EQ(hostText->text, "The broom. Now.");
    // The broom request is the last step: a second round plays it again and the saved index stays
    // at 1.
    Talk();
    EXPECT_EQ(Saved(3)->segmentIndex, 1);
}

TEST_F(ThirdNightConversationTest, TheBroomAndTheStartOfTheCleaningAreSavedAsTheyHappen) {
    StartNight();
    // No talk comes first, so the record must come from the broom's own event, which the desk
    // listens to.
    broom->PickUp();
    ASSERT_TRUE(Saved(3));
    EXPECT_TRUE(Saved(3)->hasBroom);
    cleaning->onCleanUpDone.Invoke();
    EXPECT_TRUE(Saved(3)->cleanUpDone);
    // The two fields are independent: putting the broom back clears hasBroom and leaves
    // cleanUpDone as it was.
    broom->PutBroomBack();
    EXPECT_FALSE(Saved(3)->hasBroom) << "the knife's swap is saved too";
    EXPECT_TRUE(Saved(3)->cleanUpDone);
}

TEST_F(ThirdNightConversationTest, ARestoreRebuildsTheCleaningAndTheBroomFromTheSavedRecord) {
    // The six expected columns follow from the two saved ones. Cleaned and held repeat them; the
    // WC stays locked only if both are false; the ground glows only with the broom in hand and the
    // cleaning undone; sleep and the quiet spot need the cleaning done and the broom back. So true
    // and false give sleep, while true and true do not.
    const struct {
        const char* what;
        bool cleanUpDone;
        bool hasBroom;
        bool cleaned;
        bool held;
        bool wcLocked;
        bool glow;
        bool sleepAllowed;
        bool spotQuiet;
    } cases[] = {
        {"cleaned, broom put back", true, false, true, false, false, false, true, true},
        {"broom in hand, not cleaned", false, true, false, true, false, true, false, false},
        {"talked, broom not taken", false, false, false, false, true, false, false, false},
        {"cleaned, broom still in hand", true, true, true, true, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Locked before the replay, so an unlocked door afterwards shows that the replay opened
        // it.
        DoorWCManager::DoorIsLocked = true;
        StoreRecord(3, {1, 0, c.cleanUpDone, c.hasBroom, false});
        StartNight();
        const int savesBefore = Saves();
        EXPECT_FALSE(Door1Manager2::DoorIsLocked) << "the end of step 0 is replayed";
        EXPECT_EQ(YouCanClean::IsDoneCleaning, c.cleaned);
        EXPECT_EQ(Active("Bromm"), !c.cleaned);
        EXPECT_EQ(Active("Key"), c.cleaned);
        EXPECT_EQ(BroomPickUpManager::HasBroom, c.held);
        EXPECT_EQ(Active("BroomInCam"), c.held);
        EXPECT_EQ(Active("Broom"), !c.held);
        EXPECT_EQ(DoorWCManager::DoorIsLocked, c.wcLocked);
        EXPECT_EQ(Active("Glow/Marker"), c.glow);
        EXPECT_EQ(Bed2::CanSleep, c.sleepAllowed);
        EXPECT_EQ(broom->IsDoneC, c.spotQuiet);
        EXPECT_EQ(BroomPickUpManager::IsDone, c.spotQuiet);
        // The outline depends on the cleaning alone: with the broom in hand and nothing cleaned it
        // is still enabled, although the Broom object itself is inactive.
        EXPECT_EQ(BroomOutlined(), !c.cleaned);
        EXPECT_EQ(Saves(), savesBefore) << "a restore saves nothing";
        EXPECT_EQ(Saved(3)->hasBroom, c.hasBroom);
        TearDown();
    }
}

TEST_F(ThirdNightConversationTest, WithoutItsChoresTheConversationSaysSoAndStillTalksAndRestores) {
    // Both chore fields are true, so the restore has work for both spots and must cope with having
    // neither. The scene is built by hand because StartNight would add them.
    StoreRecord(3, {1, 0, true, true, false});
    root = Build(R"({"name": "Night", "children": [{"name": "Desk", "position": [0, 1, 0], "components": [
        {"type": "BoxCollider", "size": [6, 2, 6], "isTrigger": true},
        {"type": "ColliderTable3", )" +
                 Lines("cleanToiletSegment", "Clean.") + ", " + Lines("getTheBroomSegment", "Broom.") + R"(}],
        "children": [{"name": "HostPoint", "position": [0, 0.8, 2]}]}]})");
    desk = Wire<ColliderTable3>(*Part("Desk"), 3);
    Step();
    StepSeconds(0.2);
    EXPECT_TRUE(Logged("Conversation 'Desk' has no broom spot to listen to"));
    EXPECT_TRUE(Logged("Conversation 'Desk' has no cleaning spot to listen to"));
    EXPECT_FALSE(Logged("MissingReference"));
    Enter();
    Face();
    Tap(KeyCode::E);
    // The record is at step 1, so the first E already plays the second segment.
    EXPECT_EQ(hostText->text, "Broom.");
}

class FourthNightConversationTest : public LaterNightConversationTest {
protected:
    void SetUp() override {
        LaterNightConversationTest::SetUp();
        // The kill is expected to request a haptic, so this night's scene also gets a vibrations
        // manager, created once the base fixture is up.
        GameObject::Create("Haptics")->AddComponent<VibrationsManager>();
    }
    // Without the host's parts the conversation has neither the host's nor the knife's animator.
    void StartNight(bool withHost = true) {
        // Only the two references are left out; the Host and HandKnife objects are built either
        // way. The desk then has to run with no animators assigned.
        const std::string hostRefs = withHost ? R"("m_BrommAnimator": {"ref": "Night/Host", "type": "Animator"},
                "m_KnifeAnimator": {"ref": "Night/HandKnife", "type": "Animator"}, )"
                                              : "";
        root = Build(R"({"name": "Night", "children": [)" + kChores + "," + kHostParts + R"(,
            {"name": "Outcry", "position": [0, 1, -100], "components": [{"type": "WTF"}]},
            {"name": "Desk", "position": [0, 1, 0], "components": [
               {"type": "BoxCollider", "size": [6, 2, 6], "isTrigger": true},
               {"type": "ColliderTable4", )" +
                     hostRefs + R"("broomPickUpManager": {"ref": "Night/BroomSpot", "type": "BroomPickUpManager"},
                "deadBodyCollider": {"ref": "Night/Outcry", "type": "WTF"}, )" +
                     Lines("everythingOkaySegment", "Is everything okay?") + ", " +
                     Lines("goCleanTheToiletSegment", "Go and clean.") + ", " +
                     Lines("brommDeadSegment", "You... will stay...") + R"(}],
             "children": [{"name": "HostPoint", "position": [0, 0.8, 2]}]}]})");
        desk = Wire<ColliderTable4>(*Part("Desk"), 4);
        broom = Part("BroomSpot")->GetComponent<BroomPickUpManager>();
        Step();
        StepSeconds(0.2);
    }
    // Any state other than Standing counts as fallen, including one in the middle of the fall.
    std::string HostState() const {
        return Part("Host")->GetComponent<engine::Animator>()->GetCurrentStateInfo(0).IsName("Standing") ? "standing"
                                                                                                         : "fallen";
    }
    static int HostSounds() {
        int n = 0;
        // Counts by the name of the source object, so sounds started elsewhere in the scene do not
        // matter.
        for (const auto& s : engine::AudioMixer::Current()->started()) n += s.source == "Host";
        return n;
    }

    static inline const std::string kHostParts = R"(
        {"name": "Host", "components": [{"type": "Animator", "controller": "Bromm"},
           {"type": "AudioSource", "clip": "Click", "playOnAwake": false}], "children": [{"name": "Body"}]},
        {"name": "HandKnife", "components": [{"type": "Animator", "controller": "Knife"}]})";

    ColliderTable4* desk = nullptr;
};

TEST_F(FourthNightConversationTest, TheFirstTalkOpensTheWcAndTheStairHallThenTheHostSendsTheGuestToCleanAgain) {
    Bed4::NeedToGoToToilet = true;
    BoxTaskManager::BrommLetYou = true;
    DoorWCManager::DoorIsLocked = true;
    Door1Manager2::DoorIsLocked = true;
    // This night clears the toilet flag of Bed4, where the third clears that of Bed2. Both doors
    // were locked beforehand and are expected open only after the first talk.
    StartNight();
    EXPECT_FALSE(Bed4::NeedToGoToToilet);
    EXPECT_FALSE(BoxTaskManager::BrommLetYou);
    Enter();
    Face();
    Talk();
    EXPECT_FALSE(DoorWCManager::DoorIsLocked);
    EXPECT_FALSE(Door1Manager2::DoorIsLocked);
    EXPECT_EQ(Saved(4)->segmentIndex, 1);
    Talk();
    EXPECT_EQ(hostText->text, "Go and clean.");
}

TEST_F(FourthNightConversationTest, TheKnifeKillsTheHostArmsTheExitAndTheDeadSegmentFollowsASecondLater) {
    StartNight();
    KnifeMission::playerHasKnife = true;
    Enter();
    Face();
    Tap(KeyCode::E);
    EXPECT_EQ(Count("Kill Bromm"), 1);
    EXPECT_TRUE(ExitDoorManager::canExit);
    EXPECT_TRUE(ConverationHandler::noInteraction);
    EXPECT_FALSE(PromptShown());
    EXPECT_FALSE(Active("Outcry")) << "the outcry can no longer arm the WC door's scare";
    EXPECT_EQ(HostSounds(), 1);
    EXPECT_EQ(engine::Haptics::headless()->requests(),
              std::vector<engine::HapticType>{engine::HapticType::HeavyImpact});
    EXPECT_FALSE(waiting()) << "the kill plays no segment of its own at once";
    EXPECT_FALSE(CharacterControler::StopW) << "and does not stop the walker";
    // Three frames give both animators time to leave their first state before it is read.
    Step(3);
    EXPECT_EQ(HostState(), "fallen");
    EXPECT_FALSE(Part("HandKnife")->GetComponent<engine::Animator>()->GetCurrentStateInfo(0).IsName("Held"));

    // The two waits bracket the one-second delay: after about 0.5 s the panel is still closed,
    // after about 1.1 s the dead segment is showing.
    StepSeconds(0.5);
    EXPECT_FALSE(panel->activeSelf());
    StepSeconds(0.6);
    EXPECT_EQ(hostText->text, "You... will stay...");
    EXPECT_TRUE(waiting());

    // Waiting out the cool-down first makes sure that E is ignored because the host is dead and
    // not because it came too early.
    StepSeconds(0.25);
    Tap(KeyCode::E);
    EXPECT_EQ(Count("Kill Bromm"), 1) << "E at the dead host does nothing";
    EXPECT_EQ(hostText->text, "You... will stay...");
    Tap(KeyCode::Space);
    EXPECT_FALSE(waiting());
    EXPECT_EQ(Saved(4)->segmentIndex, 1) << "a kill at step 0: the dead segment's end is step 0's end";
    EXPECT_FALSE(DoorWCManager::DoorIsLocked);
    EXPECT_FALSE(Door1Manager2::DoorIsLocked);
}

TEST_F(FourthNightConversationTest, WithoutTheKnifeEPlaysTheStepsSegmentAndWithItEKillsEvenMidSegment) {
    StartNight();
    Enter();
    Face();
    Tap(KeyCode::E);
    EXPECT_EQ(hostText->text, "Is everything okay?");
    EXPECT_TRUE(CharacterControler::StopW);
    KnifeMission::playerHasKnife = true;
    // No time passes between the two presses. The kill must therefore ignore both the cool-down
    // and the open panel, unlike an ordinary talk.
    Tap(KeyCode::E);
    EXPECT_EQ(Count("Kill Bromm"), 1) << "inside the line's cool-down, while a segment plays";
    StepSeconds(1.1);
    EXPECT_EQ(hostText->text, "You... will stay...");
    StepSeconds(0.25);
    Tap(KeyCode::Space);
    // The first segment was cut off and never reached its own end, so the walker it stopped must
    // be free once the dead segment closes.
    EXPECT_FALSE(CharacterControler::StopW);
}

TEST_F(FourthNightConversationTest, ARestorePutsTheBroomWhereTheRecordSaysAndTheHostStandsAgain) {
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "broom in hand" : "broom at its spot");
        SetUp();
        StoreRecord(4, {1, 0, false, held, false});
        StartNight();
        EXPECT_EQ(BroomPickUpManager::HasBroom, held);
        // Here a held broom alone marks the spot done, whereas on the third night the cleaning
        // must be done and the broom put back.
        EXPECT_EQ(BroomPickUpManager::IsDone, held);
        EXPECT_EQ(Active("BroomInCam"), held);
        EXPECT_FALSE(DoorWCManager::DoorIsLocked);
        EXPECT_EQ(HostState(), "standing");
        EXPECT_FALSE(ExitDoorManager::canExit);
        // In the round with the broom in hand the record changes from true to false, which shows
        // that the restored desk still listens to the spot. In the other round it was false
        // already.
        broom->PutBroomBack();
        EXPECT_FALSE(Saved(4)->hasBroom);
        TearDown();
    }
}

TEST_F(FourthNightConversationTest, AKillWithoutTheHostsAnimatorSoundOrKnifeIsReportedAndStillOpensTheExit) {
    StartNight(false);
    // Both messages are logged at the start, before any kill, and the later check for
    // MissingReference shows that the kill itself does not touch the absent parts.
    EXPECT_TRUE(Logged("Conversation 'Desk' has no host animator; the kill shows no fall"));
    EXPECT_TRUE(Logged("Conversation 'Desk' has no knife animator; the kill shows no stab"));
    KnifeMission::playerHasKnife = true;
    Enter();
    Face();
    Tap(KeyCode::E);
    EXPECT_TRUE(ExitDoorManager::canExit);
    StepSeconds(1.1);
    EXPECT_EQ(hostText->text, "You... will stay...");
    EXPECT_FALSE(Logged("MissingReference"));
}

}  // namespace
}  // namespace game
