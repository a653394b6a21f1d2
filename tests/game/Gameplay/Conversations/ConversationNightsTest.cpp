/*
 * Tests the first-night desk and the second-night boxes conversation, both as live talks and as
 * restores from a saved record. The start functions build a JSON scene, wire the conversation and
 * run one frame, which leaves the record's replay still to come; tests use that gap to set door
 * flags and then step 0.2 s to let it run. Bed, door and box events are invoked directly on their
 * managers, and the conversation answers by changing its step and saving. Outlines, static flags
 * and the record show the result.
 */
#include <gtest/gtest.h>

#include <string>

#include "ConversationFixture.h"
#include "Scenes/SceneManager.h"
#include "Scripts/Gameplay/Beds/Bed.h"
#include "Scripts/Gameplay/Beds/BedCollider.h"
#include "Scripts/Gameplay/Conversations/ColliderTable.h"
#include "Scripts/Gameplay/Conversations/ColliderTable2.h"
#include "Scripts/Gameplay/Doors/Door1Manager.h"
#include "Scripts/Gameplay/Doors/Door1Manager2.h"
#include "Scripts/Gameplay/Doors/Door3Manager.h"
#include "Scripts/Gameplay/Doors/Door4Manager.h"
#include "Scripts/Gameplay/Doors/Door5Manager.h"
#include "Scripts/Gameplay/Doors/DoorWCManager.h"
#include "Scripts/Gameplay/Tasks/BoxTaskManager.h"
#include "Scripts/Gameplay/Tasks/putBoxDownManager.h"
#include "UI/Outline.h"

namespace game {
namespace {

using engine::GameObject;
using engine::KeyCode;

// Makes an object whose OutlinedObjects refers back to its own Outline, so Group of Toilet points
// at Night/Toilet. Lit can then read the effect from that same object.
std::string Group(const std::string& name) {
    return R"({"name": ")" + name +
           R"(", "components": [{"type": "Outline"}, {"type": "OutlinedObjects", "objects": [{"ref": "Night/)" + name +
           R"(", "type": "Outline"}]}]})";
}

// With host false the line belongs to the guest and appears in playerText, otherwise in hostText.
// The text is not escaped, so keep quotes and backslashes out of it.
std::string OneLine(const std::string& field, bool host, const std::string& text) {
    return "\"" + field + R"(": {"spokenLines": [{"isBromm": )" + (host ? "true" : "false") + R"(, "line": ")" + text +
           "\"}]}";
}

// Both nights' conversations on the fixture's host, with the objects they act on.
class NightConversationTest : public ConversationFixture {
protected:
    // Runs one frame only, so on return the replay has not happened yet. The bed sits 60 units
    // away, out of reach of the desk's volume, and the desk's record has index 1.
    void StartFirstNight() {
        GameObject* night = Build(R"({"name": "Night", "children": [
            {"name": "Desk", "position": [0, 1, 0], "components": [
               {"type": "BoxCollider", "size": [6, 2, 6], "isTrigger": true},
               {"type": "ColliderTable", "bed": {"ref": "Night/Bed", "type": "BedCollider"},
                "roomDoorOutline": {"ref": "Night/RoomDoor", "type": "OutlinedObjects"},
                "toiletOutline": {"ref": "Night/Toilet", "type": "OutlinedObjects"},
                "bedOutline": {"ref": "Night/BedHint", "type": "OutlinedObjects"},
                "door3Manager": {"ref": "Night/Door3", "type": "Door3Manager"}, )" +
                                  OneLine("askForRoomSegment", false, "A room?") + ", " +
                                  OneLine("roomUpstairsSegment", true, "Upstairs.") + ", " +
                                  OneLine("askForToiletSegment", false, "A toilet?") + ", " +
                                  OneLine("toiletOnTheLeftSegment", true, "On the left.") + R"(}],
             "children": [{"name": "HostPoint", "position": [0, 0.8, 2]}]},
            {"name": "Bed", "position": [0, 1, -60], "components": [
               {"type": "BedCollider", "bedOutline": {"ref": "Night/BedHint", "type": "OutlinedObjects"}}]},
            {"name": "Door3", "components": [{"type": "Door3Manager", "BodyBagObject": {"ref": "Night/BodyBag"}}]},
            {"name": "BodyBag"},
            )" + Group("RoomDoor") +
                                  "," + Group("Toilet") + "," + Group("BedHint") + "]}");
        desk = Wire<ColliderTable>(night->transform().Find("Desk")->gameObject(), 1);
        bed = night->transform().Find("Bed")->gameObject().GetComponent<BedCollider>();
        door3 = night->transform().Find("Door3")->gameObject().GetComponent<Door3Manager>();
        bodyBag = &night->transform().Find("BodyBag")->gameObject();
        root = night;
        Step();
    }
    // Same pattern for the second night, with index 2 and the put-down spot far from the host. The
    // members of the first night are not touched.
    void StartSecondNight() {
        GameObject* night = Build(R"({"name": "Night", "children": [
            {"name": "Host", "position": [0, 1, 0], "components": [
               {"type": "BoxCollider", "size": [6, 2, 6], "isTrigger": true},
               {"type": "ColliderTable2", "putBoxDownManager": {"ref": "Night/PutDown", "type": "putBoxDownManager"},
                "outlinedDownstairsBoxesManager": {"ref": "Night/Downstairs", "type": "OutlinedObjects"}, )" +
                                  OneLine("cleaningSegment", true, "Boxes, please.") + ", " +
                                  OneLine("takeTheBoxesSegment", true, "The boxes.") + ", " +
                                  OneLine("goodNightSegment", true, "Good night.") + R"(}],
             "children": [{"name": "HostPoint", "position": [0, 0.8, 2]}]},
            {"name": "PutDown", "position": [0, 1, -60], "components": [{"type": "putBoxDownManager"}]},
            )" + Group("Downstairs") +
                                  "]}");
        host2 = Wire<ColliderTable2>(night->transform().Find("Host")->gameObject(), 2);
        putDown = night->transform().Find("PutDown")->gameObject().GetComponent<putBoxDownManager>();
        root = night;
        Step();
    }
    // Reads the night started last, and group must be one that this night builds, since nothing
    // checks for a missing child.
    bool Lit(const std::string& group) const {
        return root->transform().Find(group)->gameObject().GetComponent<engine::Outline>()->enabled();
    }
    // One segment of one line, from E to its end.
    void Talk() {
        Tap(KeyCode::E);
        StepSeconds(0.25);
        Tap(KeyCode::Space);
    }
    // Boots again and stores the kept records, as a later session would find them. KeepRecords
    // must have run before, or the list is empty and nothing is restored. No scene is built here:
    // start the night again before using root, desk or the other pointers.
    void Restart() {
        BootWith(HOTEL_ASSETS_DIR, TempDir("again"));
        const auto saved = savedRecords;
        ConversationFixture::SetUp();
        for (const auto& [index, values] : saved) StoreRecord(index, values);
    }
    // Takes a copy, so the records survive the new SetUp.
    void KeepRecords() { savedRecords = store->sceneSavedData; }

    GameObject* root = nullptr;
    ColliderTable* desk = nullptr;
    BedCollider* bed = nullptr;
    Door3Manager* door3 = nullptr;
    GameObject* bodyBag = nullptr;
    ColliderTable2* host2 = nullptr;
    putBoxDownManager* putDown = nullptr;
    std::vector<std::pair<int, ValuesToSave>> savedRecords;
};

TEST_F(NightConversationTest, TheDeskSendsTheGuestUpstairsFourTimesThenTheFifthAskLoadsTheJumpScare) {
    StartFirstNight();
    StepSeconds(0.2);
    // Locked after the replay has passed, so only the end of the talk can open it.
    Door1Manager::DoorIsLocked = true;
    Enter();
    Face();
    Talk();
    EXPECT_FALSE(Door1Manager::DoorIsLocked);
    EXPECT_TRUE(Lit("RoomDoor"));
    EXPECT_EQ(Saved(1)->segmentIndex, 1);
    for (int ask = 1; ask <= 4; ++ask) {
        SCOPED_TRACE(ask);
        Tap(KeyCode::E);
        EXPECT_EQ(hostText->text, "Upstairs.");
        StepSeconds(0.25);
        // Emptied while the panel is still open, so each round has to write the text anew. After
        // the fourth round it stays empty, which is how the fifth ask proves that it played
        // nothing.
        hostText->text.clear();
        Tap(KeyCode::Space);
        EXPECT_EQ(Saved(1)->segmentIndex, 1);
    }
    // The fifth ask changes the scene in its own frame, so the text may be gone with the night.
    const engine::Ref<engine::Text> shown(hostText);
    Press(KeyCode::E);
    Step(1);
    EXPECT_TRUE(!shown || shown->text.empty()) << "no segment plays on the fifth ask";
    Step(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "JumpScare");
}

TEST_F(NightConversationTest, EveryAttemptAtTheBedTurnsTheDeskToTheToiletWhichOpensTheWC) {
    StartFirstNight();
    StepSeconds(0.2);
    DoorWCManager::DoorIsLocked = true;
    Enter();
    Face();
    Talk();
    // The event moves the desk from step 1 to step 2, where E plays the question about the toilet.
    bed->onWentToBedFirstTime.Invoke();
    EXPECT_EQ(Saved(1)->segmentIndex, 2);
    Tap(KeyCode::E);
    EXPECT_EQ(playerText->text, "A toilet?");
    StepSeconds(0.25);
    Tap(KeyCode::Space);
    EXPECT_FALSE(DoorWCManager::DoorIsLocked);
    EXPECT_TRUE(Lit("Toilet"));
    EXPECT_FALSE(Lit("RoomDoor"));
    EXPECT_FALSE(Lit("BedHint"));
    EXPECT_EQ(Saved(1)->segmentIndex, 3);
    Talk();
    EXPECT_EQ(hostText->text, "On the left.");
    EXPECT_EQ(Saved(1)->segmentIndex, 3) << "the toilet answer repeats";
    // The same event also moves back: from step 3 the desk returns to 2, so its next segment is
    // the question again.
    bed->onWentToBedFirstTime.Invoke();
    EXPECT_EQ(Saved(1)->segmentIndex, 2) << "the E that starts the sleep counts as an attempt too";
}

TEST_F(NightConversationTest, ABodyBagSeenIsSavedAndARestoreHidesIt) {
    StartFirstNight();
    StepSeconds(0.2);
    door3->onBodyShown.Invoke();
    ASSERT_TRUE(Saved(1));
    // Comparing the whole record shows that seeing the body sets skipBody and leaves the step at
    // 0.
    EXPECT_EQ(*Saved(1), (ValuesToSave{.segmentIndex = 0, .skipBody = true}));
    KeepRecords();
    Restart();
    StartFirstNight();
    // One frame after the start the bag is still there; it is the replay, a little later, that
    // hides it.
    EXPECT_TRUE(bodyBag->activeSelf());
    StepSeconds(0.2);
    EXPECT_FALSE(bodyBag->activeSelf());
}

TEST_F(NightConversationTest, TheDesksRestoreRebuildsTheNightFromTheSavedStep) {
    // Effects build up with the step. Door one is open from step 1, the attempt at the bed counts
    // from step 2, and the WC opens at step 3, where the outline also moves from the room door to
    // the toilet.
    const struct {
        int step;
        bool door1Locked;
        bool wcLocked;
        bool triedBed;
        bool roomDoorLit;
        bool toiletLit;
    } cases[] = {
        {0, true, true, false, false, false},
        {1, false, true, false, true, false},
        {2, false, true, true, true, false},
        {3, false, false, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        BootWith(HOTEL_ASSETS_DIR, TempDir("restore"));
        ConversationFixture::SetUp();
        StoreRecord(1, {.segmentIndex = c.step});
        StartFirstNight();
        // Set between the first frame and the replay: any door found open below was opened by the
        // replay, and at step 0 both must stay locked.
        Door1Manager::DoorIsLocked = true;
        DoorWCManager::DoorIsLocked = true;
        StepSeconds(0.2);
        EXPECT_EQ(Door1Manager::DoorIsLocked, c.door1Locked);
        EXPECT_EQ(DoorWCManager::DoorIsLocked, c.wcLocked);
        EXPECT_EQ(Bed::NeedToGoToToilet, c.triedBed);
        EXPECT_EQ(Door5Manager::activatedBedOnce, c.triedBed);
        EXPECT_EQ(Lit("RoomDoor"), c.roomDoorLit);
        EXPECT_EQ(Lit("Toilet"), c.toiletLit);
        EXPECT_EQ(Saved(1)->segmentIndex, c.step) << "the replay saved nothing";
    }
}

TEST_F(NightConversationTest, AfterAJumpScareTheRestoredDeskCountsFourAnswersAgain) {
    StoreRecord(1, {.segmentIndex = 1});
    StartFirstNight();
    StepSeconds(0.2);
    Enter();
    Face();
    // If the replayed end of step 0 counted as an answer, the fourth ask here would be the fifth
    // and would already load the jump scare.
    for (int ask = 1; ask <= 4; ++ask) Talk();
    EXPECT_NE(engine::SceneManager::GetActiveScene().name(), "JumpScare")
        << "the replayed end of step 0 does not count";
    Tap(KeyCode::E);
    Step(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "JumpScare");
}

TEST_F(NightConversationTest, TheBoxesNightOpensTheDoorsCountsTheBoxesAndSaysGoodNight) {
    StartSecondNight();
    StepSeconds(0.2);
    // The locks are set once the replay is over. The first talk opens door one and door four; the
    // WC door is checked only after the good-night talk.
    Door1Manager2::DoorIsLocked = true;
    Door4Manager::DoorIsLocked = true;
    DoorWCManager::DoorIsLocked = true;
    Enter();
    Face();
    Talk();
    EXPECT_TRUE(BoxTaskManager::BrommLetYou);
    EXPECT_FALSE(Door1Manager2::DoorIsLocked);
    EXPECT_FALSE(Door4Manager::DoorIsLocked);
    EXPECT_TRUE(Lit("Downstairs"));
    EXPECT_EQ(Saved(2)->segmentIndex, 1);
    Talk();
    EXPECT_EQ(hostText->text, "The boxes.");
    EXPECT_EQ(Saved(2)->segmentIndex, 1);

    putDown->onBoxDone.Invoke();
    EXPECT_EQ(Saved(2)->boxesPutDownCount, 1);
    putDown->onBoxDone.Invoke();
    // The last box is reported by onAllDone alone: two calls of onBoxDone bring the count to 2,
    // and this one makes it 3 and moves the step to 2.
    putDown->onAllDone.Invoke();
    EXPECT_EQ(*Saved(2), (ValuesToSave{.segmentIndex = 2, .boxesPutDownCount = 3}));

    Talk();
    EXPECT_EQ(hostText->text, "Good night.");
    EXPECT_FALSE(DoorWCManager::DoorIsLocked);
    // Good night reverses part of the first talk: door one, open since then, is locked again while
    // the WC opens.
    EXPECT_TRUE(Door1Manager2::DoorIsLocked);
    EXPECT_TRUE(Door1Manager2::HasWCReson);
    EXPECT_TRUE(ConverationHandler::noInteraction);
    EXPECT_EQ(Saved(2)->segmentIndex, 2);
    // Going out and coming back would normally bring up the prompt for a guest who faces the host,
    // so its absence shows that the host stays disarmed.
    Leave();
    Enter();
    Face();
    EXPECT_FALSE(PromptShown()) << "after good night the host no longer arms";
}

TEST_F(NightConversationTest, TheBoxesNightsRestoreShowsTheSavedBoxesInPlace) {
    // The saved count comes back as the number of boxes done, and the task is complete only in the
    // row with three boxes at step 2. Permission to carry them, and with it the open door, holds
    // from step 1.
    const struct {
        ValuesToSave saved;
        int taskDone;
        bool allDone;
        bool allowed;
    } cases[] = {
        {{.segmentIndex = 0}, 0, false, false},
        {{.segmentIndex = 1, .boxesPutDownCount = 1}, 1, false, true},
        {{.segmentIndex = 2, .boxesPutDownCount = 3}, 3, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved.segmentIndex);
        BootWith(HOTEL_ASSETS_DIR, TempDir("restore"));
        ConversationFixture::SetUp();
        StoreRecord(2, c.saved);
        StartSecondNight();
        // Locked before the replay, so the door tells whether the end of step 0 was replayed: not
        // at step 0, but at steps 1 and 2.
        Door1Manager2::DoorIsLocked = true;
        StepSeconds(0.2);
        EXPECT_EQ(putBoxDownManager::TaskDoneN, c.taskDone);
        EXPECT_EQ(putBoxDownManager::IsAllDone, c.allDone);
        EXPECT_EQ(BoxTaskManager::BrommLetYou, c.allowed);
        EXPECT_EQ(Door1Manager2::DoorIsLocked, !c.allowed);
        EXPECT_FALSE(Door1Manager2::HasWCReson) << "the good-night end is never replayed";
        EXPECT_EQ(*Saved(2), c.saved);
    }
}

}  // namespace
}  // namespace game
