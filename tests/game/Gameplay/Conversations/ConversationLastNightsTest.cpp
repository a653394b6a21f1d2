/*
 * Plays the mid-night and fifth-night conversations from start to end and checks the game flags,
 * the spoken lines and the saved record. Make builds a JSON scene and wires its conversation;
 * Start then runs the first frame and waits for the saved record's replay, so whatever the replay
 * must meet is set before Start. The step in the record picks the segment that E plays, and doors,
 * bed and countdown change when the first segment ends. The flags are static and outlive a scene,
 * so several tests first set them to the opposite of what they expect.
 */
#include <gtest/gtest.h>

#include <string>

#include "Audio/AudioSource.h"
#include "ConversationFixture.h"
#include "Scripts/Gameplay/Beds/Bed2.h"
#include "Scripts/Gameplay/Beds/BedColliderMIDnight3.h"
#include "Scripts/Gameplay/Conversations/BrommCollider5.h"
#include "Scripts/Gameplay/Conversations/ColliderTableMIDnight3.h"
#include "Scripts/Gameplay/Doors/Door1Manager2.h"
#include "Scripts/Gameplay/Tasks/BoxTaskManager.h"
#include "Scripts/Gameplay/Toilets/Toilet3.h"
#include "Scripts/Player/CharacterControler.h"
#include "Scripts/Player/CharacterControlerB.h"
#include "Scripts/Player/CharacterControlerMID.h"

namespace game {
namespace {

using engine::GameObject;
using engine::KeyCode;

class LastNightsConversationTest : public ConversationFixture {
protected:
    // One talk: E, then Space until the panel closes.
    void Talk() {
        Tap(KeyCode::E);
        // The wait before each Space outlasts the cool-down on a line. Twelve rounds are the cap,
        // so a panel that never closes cannot hang the test.
        for (int i = 0; i < 12 && panel->activeSelf(); ++i) {
            StepSeconds(0.25);
            Tap(KeyCode::Space);
        }
    }
    // The saved record's replay runs 0.1 s of real time after the start.
    void Start() {
        // The first frame starts the components; the 0.2 s is twice the replay's delay, so its
        // effects are in place when this returns.
        Step();
        StepSeconds(0.2);
    }
};

class MidNightConversationTest : public LastNightsConversationTest {
protected:
    // The first segment has two lines and so takes two Spaces, the second has one. Index 5 is
    // where Saved and StoreRecord find this desk's record.
    void Make() {
        GameObject* o = Build(R"({"name": "Desk", "position": [0, 1, 0], "components": [
            {"type": "BoxCollider", "size": [6, 2, 6], "isTrigger": true},
            {"type": "ColliderTableMIDnight3",
             "whyStillAwakeSegment": {"spokenLines": [{"isBromm": true, "line": "Still awake?"}, {"isBromm": false, "line": "A nightmare."}]},
             "goSleepNowSegment": {"spokenLines": [{"isBromm": true, "line": "Sleep now."}]}}],
            "children": [{"name": "HostPoint", "position": [0, 0.8, 2]}]})");
        desk = Wire<ColliderTableMIDnight3>(*o, 5);
    }
    ColliderTableMIDnight3* desk = nullptr;
};

TEST_F(MidNightConversationTest, TheFirstTalkOpensDoorOneClosesTheToiletAndLetsTheBedTakeTheGuest) {
    // Each flag begins at true. The start must clear the first two, while the door and the toilet
    // must wait for the end of the talk.
    Bed2::NeedToGoToToilet = true;
    BoxTaskManager::BrommLetYou = true;
    Door1Manager2::DoorIsLocked = true;
    Toilet3::DoIHavePic = true;
    Make();
    Start();
    EXPECT_FALSE(Bed2::NeedToGoToToilet);
    EXPECT_FALSE(BoxTaskManager::BrommLetYou);
    EXPECT_TRUE(Door1Manager2::DoorIsLocked);

    Enter();
    Face();
    Tap(KeyCode::E);
    EXPECT_EQ(hostText->text, "Still awake?");
    EXPECT_TRUE(CharacterControlerMID::StopW) << "the mid-night walker is the one stopped";
    EXPECT_FALSE(CharacterControler::StopW);
    StepSeconds(0.25);
    Tap(KeyCode::Space);
    EXPECT_EQ(playerText->text, "A nightmare.");
    // This second Space follows the last line, so it ends the segment: only now are the walker and
    // the door released and step 1 saved.
    StepSeconds(0.25);
    Tap(KeyCode::Space);
    EXPECT_FALSE(CharacterControlerMID::StopW);
    EXPECT_FALSE(Door1Manager2::DoorIsLocked);
    EXPECT_FALSE(Toilet3::DoIHavePic);
    EXPECT_TRUE(BedColliderMIDnight3::CanSleepMIDnight3);
    ASSERT_TRUE(Saved(5));
    EXPECT_EQ(Saved(5)->segmentIndex, 1);

    // Step 1 is the last step, so its segment repeats and the index stays at 1. The host's text
    // can still be read after the panel has closed.
    Talk();
    EXPECT_EQ(hostText->text, "Sleep now.");
    EXPECT_EQ(Saved(5)->segmentIndex, 1);
}

TEST_F(MidNightConversationTest, ARecordAtTheSecondStepLetsTheBedTakeTheGuestAtOnce) {
    // The record is at step 1 with everything else zero or false. It is stored before the scene
    // exists, so the replay alone must unlock the door and allow sleep.
    StoreRecord(5, ValuesToSave{1, 0, false, false, false});
    Door1Manager2::DoorIsLocked = true;
    Toilet3::DoIHavePic = true;
    Make();
    Start();
    EXPECT_TRUE(BedColliderMIDnight3::CanSleepMIDnight3);
    EXPECT_FALSE(Door1Manager2::DoorIsLocked);
    EXPECT_FALSE(Toilet3::DoIHavePic);
    Enter();
    Face();
    Talk();
    EXPECT_EQ(hostText->text, "Sleep now.");
}

TEST_F(MidNightConversationTest, LeavingTheVolumeFreesTheMidNightWalkersSprint) {
    Make();
    Start();
    Enter();
    Face();
    EXPECT_FALSE(CharacterControlerMID::CanS);
    EXPECT_TRUE(CharacterControlerMID::NormalWalking);
    Leave();
    EXPECT_TRUE(CharacterControlerMID::CanS);
    EXPECT_FALSE(PromptShown());
}

class FifthNightConversationTest : public LastNightsConversationTest {
protected:
    // Countdown is built active and Blocker inactive, the reverse of what the start must leave, so
    // the checks after Start prove that both were switched. References are paths from the root,
    // which must therefore be called Night.
    void Make() {
        GameObject* o = Build(R"({"name": "Night", "children": [
            {"name": "Countdown"}, {"name": "Blocker", "active": false},
            {"name": "Music", "components": [{"type": "AudioSource", "clip": "Heartbeat", "playOnAwake": false}]},
            {"name": "Desk", "position": [0, 1, 0], "components": [
               {"type": "BoxCollider", "size": [6, 2, 6], "isTrigger": true},
               {"type": "BrommCollider5", "Timer": {"ref": "Night/Countdown"}, "StopCollider": {"ref": "Night/Blocker"},
                "musicAction": {"ref": "Night/Music", "type": "AudioSource"},
                "letMeGoSegment": {"spokenLines": [{"isBromm": false, "line": "Let me go."}, {"isBromm": true, "line": "A game first."}]},
                "whatAreYouWaitingForSegment": {"spokenLines": [{"isBromm": true, "line": "Waiting for what?"}]}}],
             "children": [{"name": "HostPoint", "position": [0, 0.8, 2]}]}]})");
        root = o;
        desk = Wire<BrommCollider5>(o->transform().Find("Desk")->gameObject(), 6);
        music = o->transform().Find("Music")->gameObject().GetComponent<engine::AudioSource>();
    }
    // Needs root, so call it after Make and with the name of a child built there; the result of
    // Find is dereferenced at once.
    GameObject* Part(const char* name) const { return &root->transform().Find(name)->gameObject(); }
    bool CountdownOn() const { return Part("Countdown")->activeSelf(); }
    bool BlockerUp() const { return Part("Blocker")->activeSelf(); }

    GameObject* root = nullptr;
    BrommCollider5* desk = nullptr;
    engine::AudioSource* music = nullptr;
};

TEST_F(FifthNightConversationTest, TheLetMeGoTalkRemovesTheBlockerFreesTheGuestPlaysTheMusicAndStartsTheCountdown) {
    ConverationHandler::noInteraction = true;
    Make();
    Start();
    EXPECT_FALSE(ConverationHandler::noInteraction) << "an earlier scene's raised flag is cleared";
    EXPECT_TRUE(BlockerUp());
    EXPECT_FALSE(CountdownOn());
    EXPECT_FALSE(panel->activeSelf());

    Enter();
    Face();
    Tap(KeyCode::E);
    EXPECT_EQ(playerText->text, "Let me go.");
    EXPECT_TRUE(CharacterControlerB::StopW);
    StepSeconds(0.25);
    Tap(KeyCode::Space);
    StepSeconds(0.25);
    Tap(KeyCode::Space);
    EXPECT_FALSE(BlockerUp());
    EXPECT_TRUE(CountdownOn());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(CharacterControlerB::StopW);
    // The guest still stands inside the volume, yet the end of the talk undoes the walking limits
    // that entering had set.
    EXPECT_FALSE(CharacterControlerB::NormalWalking);
    EXPECT_TRUE(CharacterControlerB::CanS);
    EXPECT_EQ(Saved(6)->segmentIndex, 1);

    // A later talk freezes the guest again until it ends.
    Face();
    Tap(KeyCode::E);
    EXPECT_EQ(hostText->text, "Waiting for what?");
    EXPECT_TRUE(CharacterControlerB::StopW);
    StepSeconds(0.25);
    Tap(KeyCode::Space);
    EXPECT_FALSE(CharacterControlerB::StopW);
}

TEST_F(FifthNightConversationTest, ThePromptShowsOnEntryAndTheFacingTestIsLoose) {
    Make();
    Start();
    LookAway();
    player->transform().SetPosition({0.0f, 1.1f, 0.0f});
    // The handler is called directly, with no frame in between, because the next frame runs the
    // facing test and would hide the prompt before it could be seen.
    static_cast<engine::Behaviour*>(desk)->OnTriggerEnter(*player->GetComponent<engine::Collider>());
    EXPECT_TRUE(PromptShown()) << "before any facing test";
    EXPECT_TRUE(CharacterControlerB::NormalWalking);
    EXPECT_FALSE(CharacterControlerB::CanS);
    Step();
    EXPECT_FALSE(PromptShown()) << "the next facing test hides it";
    // The limit is exclusive and lies at 0.3: a dot of 0.3 does not face, 0.31 does. From the
    // second row on each answer flips the one before, so a prompt that kept its old state would
    // fail.
    const struct {
        float dot;
        bool facing;
    } cases[] = {{0.3f, false}, {0.31f, true}, {0.2f, false}, {0.9f, true}};
    for (const auto& c : cases) {
        FaceWithDot(c.dot);
        Step();
        EXPECT_EQ(PromptShown(), c.facing) << c.dot;
    }
}

TEST_F(FifthNightConversationTest, LeavingWhileFacingKeepsTheMarkSoETalksFromAnywhere) {
    Make();
    Start();
    Enter();
    Face();
    ASSERT_TRUE(PromptShown());
    Leave();
    EXPECT_FALSE(PromptShown());
    EXPECT_TRUE(CharacterControlerB::CanS);
    Tap(KeyCode::E);
    EXPECT_EQ(playerText->text, "Let me go.") << "the facing mark outlives the volume";
}

TEST_F(FifthNightConversationTest, ARecordAtTheSecondStepStartsTheNightWithoutATalk) {
    StoreRecord(6, ValuesToSave{1, 0, false, false, false});
    Make();
    // A single frame instead of Start shows the scene before the replay: blocker up, countdown
    // off. The 0.2 s that follow let the replay apply the end of step 0, with no panel opened.
    Step();
    EXPECT_TRUE(BlockerUp());
    EXPECT_FALSE(CountdownOn());
    StepSeconds(0.2);
    EXPECT_FALSE(BlockerUp());
    EXPECT_TRUE(CountdownOn());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(CharacterControlerB::StopW);
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace game
