/*
 * Plays the box-carrying task on the game's own Boxes template, with a guest who owns the carried
 * box. E downstairs raises BoxTaskN and shows the box in his hands; E upstairs raises TaskDoneN,
 * stands a box in the corridor and fires onBoxDone or, for the third box, onAllDone. Neither place
 * offers its step out of turn, which keeps the task to one box at a time. Both counts are static
 * and are cleared when a new night starts, so a test can rebuild the night through Place() and go
 * on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Animation/Animator.h"
#include "Core/GameObject.h"
#include "EngineTest.h"
#include "Input/Input.h"
#include "Physics/CharacterController.h"
#include "Scenes/SceneFile.h"
#include "Scenes/Template.h"
#include "Scripts/Gameplay/OutlinedObjects.h"
#include "Scripts/Gameplay/Tasks/BoxTaskManager.h"
#include "Scripts/Gameplay/Tasks/putBoxDownManager.h"
#include "Scripts/Player/UICanvasControllerInput.h"
#include "UI/Outline.h"

namespace game {
namespace {

using engine::GameObject;
using engine::KeyCode;

// The game's box template with the carried box on the fixture's guest, and the input state.
class BoxTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        BootWith(HOTEL_ASSETS_DIR, TempDir("data"));
        GameObject::Create("Input")->AddComponent<UICanvasControllerInput>();
        Place();
    }

    // Builds a fresh night and looks everything up again, since the pointers into the last one go
    // with it. boxDone and allDone are not reset: the listeners on the new put-down add to the
    // same totals.
    void Place() {
        auto original = std::make_shared<engine::Template>();
        // The override names the guest's box by its path from the root, so Night, Player and
        // CarriedBox must keep the names used there. The guest starts far from both places, at the
        // point Away() uses.
        original->document = engine::SceneFile::Parse(R"({"name": "Night", "children": [
            {"template": "Boxes", "overrides": [{"path": "PickUp", "components": {"BoxTaskManager": {
               "InPlayerCamBox": {"ref": "Night/Player/CarriedBox"}}}}]},
            {"name": "Player", "tag": "Player", "layer": 8, "position": [40, 60, 40],
             "components": [{"type": "CharacterController"}],
             "children": [{"name": "CarriedBox", "active": false}]}]})",
                                                      "box-fixture.json");
        night = engine::Instantiate(original);
        GameObject& boxes = Child("Boxes");
        pickUp = boxes.transform().Find("PickUp")->gameObject().GetComponent<BoxTaskManager>();
        putDown = boxes.transform().Find("PutDown")->gameObject().GetComponent<putBoxDownManager>();
        guest = &Child("Player");
        carried = &Child("Player/CarriedBox");
        downstairs = Group("DownstairsOutline");
        upstairs = Group("UpstairsOutline");
        putDown->onBoxDone.AddListener([this] { ++boxDone; });
        putDown->onAllDone.AddListener([this] { ++allDone; });
        Step(2);
    }

    GameObject& Child(const std::string& path) const { return night->transform().Find(path)->gameObject(); }
    OutlinedObjects* Group(const std::string& name) const {
        return Child("Boxes/" + name).GetComponent<OutlinedObjects>();
    }
    bool Lit(const std::string& member) const {
        return Child("Boxes/" + member).GetComponent<engine::Outline>()->enabled();
    }
    bool Shown(const std::string& box) const { return Child("Boxes/" + box).activeSelf(); }
    bool Prompt(const std::string& spot) const {
        return Child("Boxes/" + spot + "/Prompt").GetComponent<engine::Animator>()->GetBool("FadeIn");
    }

    // Moves the guest in one jump, so he crosses neither place on the way; the frames after it let
    // triggers and prompts follow.
    void Go(engine::Vector3 at) {
        guest->transform().SetPosition(at);
        Step(3);
    }
    void AtPickUp() { Go({13.5f, 1.1f, -14.5f}); }
    void AtPutDown() { Go({14.0f, 5.1f, 0.5f}); }
    void Away() { Go({40.0f, 60.0f, 40.0f}); }
    void Tap() {
        Press(KeyCode::E);
        Step(3);
    }
    // One full trip, ending outside both places so that the next approach is a new entry.
    void Carry() {
        AtPickUp();
        Tap();
        Away();
        AtPutDown();
        Tap();
        Away();
    }

    GameObject* night = nullptr;
    BoxTaskManager* pickUp = nullptr;
    putBoxDownManager* putDown = nullptr;
    GameObject* guest = nullptr;
    GameObject* carried = nullptr;
    OutlinedObjects* downstairs = nullptr;
    OutlinedObjects* upstairs = nullptr;
    int boxDone = 0;
    int allDone = 0;
};

TEST_F(BoxTest, NothingIsOfferedBeforeTheHostAllowsItNorUpstairsBeforeABoxIsCarried) {
    AtPickUp();
    EXPECT_FALSE(Prompt("PickUp"));
    Tap();
    EXPECT_EQ(BoxTaskManager::BoxTaskN, 0);
    EXPECT_TRUE(Shown("Store/FirstBox"));
    Away();
    // Permission is given before he goes upstairs, so the refusal there rests on no box being
    // carried.
    BoxTaskManager::BrommLetYou = true;
    AtPutDown();
    EXPECT_FALSE(Prompt("PutDown"));
    Tap();
    EXPECT_EQ(putBoxDownManager::TaskDoneN, 0);
}

TEST_F(BoxTest, ThreeBoxesGoUpOneAtATimeWithTheHintHandedBetweenThePlaces) {
    BoxTaskManager::BrommLetYou = true;
    downstairs->SetOutlineActive(true);
    AtPickUp();
    EXPECT_TRUE(Prompt("PickUp"));
    // Press and a single Step instead of Tap(), whose three frames would run past the moment in
    // which both hints are lit.
    Press(KeyCode::E);
    Step();
    EXPECT_EQ(BoxTaskManager::BoxTaskN, 1);
    EXPECT_TRUE(carried->activeSelf());
    EXPECT_FALSE(Shown("Store/FirstBox"));
    EXPECT_TRUE(Lit("Corridor/Spot"));
    EXPECT_TRUE(Lit("Store/FirstBox")) << "the downstairs hint goes a frame later";
    Step(2);
    EXPECT_FALSE(Lit("Store/FirstBox"));
    EXPECT_FALSE(Prompt("PickUp"));
    Tap();
    EXPECT_EQ(BoxTaskManager::BoxTaskN, 1) << "no second box while one is carried";
    Away();
    AtPickUp();
    EXPECT_FALSE(Prompt("PickUp"));
    Away();

    AtPutDown();
    EXPECT_TRUE(Prompt("PutDown"));
    Tap();
    EXPECT_EQ(putBoxDownManager::TaskDoneN, 1);
    // The corridor fills in the reverse of the store's order: the first box taken stands as
    // ThirdBox, the second as SecondBox and the third as FirstBox.
    EXPECT_TRUE(Shown("Corridor/ThirdBox"));
    EXPECT_FALSE(Shown("Corridor/SecondBox"));
    EXPECT_FALSE(carried->activeSelf());
    EXPECT_TRUE(Lit("Store/SecondBox"));
    EXPECT_FALSE(Lit("Corridor/Spot"));
    EXPECT_EQ(boxDone, 1);
    Tap();
    EXPECT_EQ(boxDone, 1) << "the box carried last is already down";
    Away();

    Carry();
    EXPECT_TRUE(Logged("Sound??"));
    EXPECT_EQ(BoxTaskManager::BoxTaskN, 2);
    EXPECT_TRUE(Shown("Corridor/SecondBox"));
    EXPECT_FALSE(Shown("Store/SecondBox"));
    EXPECT_EQ(boxDone, 2);

    Carry();
    EXPECT_EQ(putBoxDownManager::TaskDoneN, 3);
    EXPECT_TRUE(putBoxDownManager::IsAllDone);
    EXPECT_TRUE(Shown("Corridor/FirstBox"));
    EXPECT_EQ(boxDone, 2) << "the third box is announced as the end of the task only";
    EXPECT_EQ(allDone, 1);
    EXPECT_FALSE(Lit("Store/ThirdBox"));
    EXPECT_FALSE(Lit("Corridor/Spot"));
    AtPickUp();
    EXPECT_FALSE(Prompt("PickUp"));
}

TEST_F(BoxTest, ASavedCountRebuildsBothPlacesAndTheNextEPicksUpTheNextBox) {
    // What a saved count should give back: how many corridor boxes stand, and which box the next E
    // takes, 0 for none. A count of 1 leaves ThirdBox standing, two boxes in the store and box 2
    // next.
    struct Case {
        int count;
        int standing;  // ThirdBox, SecondBox, FirstBox in that order
        int nextBox;
    };
    const Case cases[] = {{1, 1, 2}, {2, 2, 3}, {3, 3, 0}};
    const char* standingBoxes[] = {"Corridor/ThirdBox", "Corridor/SecondBox", "Corridor/FirstBox"};
    const char* waitingBoxes[] = {"Store/FirstBox", "Store/SecondBox", "Store/ThirdBox"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        engine::Object::Destroy(night);
        Step();
        Place();
        // Starting a night clears the permission, so it is given again after each Place().
        BoxTaskManager::BrommLetYou = true;
        // The finished task is restored with two calls, first the one for all boxes and then the
        // count.
        if (c.count == 3) putDown->PutAllBoxesInPlace();
        putDown->PutBoxInPlace(c.count);
        Step(3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Shown(standingBoxes[i]), i < c.standing) << standingBoxes[i];
            // With a count of 2, indices 0 and 1 are gone from the store and only ThirdBox still
            // waits.
            EXPECT_EQ(Shown(waitingBoxes[i]), i >= c.count) << waitingBoxes[i];
        }
        EXPECT_TRUE(Lit("Store/ThirdBox")) << "the restore lights the downstairs hint for every count";
        EXPECT_FALSE(Lit("Corridor/Spot"));
        EXPECT_FALSE(pickUp->IsDone);
        // Restoring raises no events: the totals run on across all three cases and still add up to
        // 0.
        EXPECT_EQ(boxDone + allDone, 0);
        AtPickUp();
        Tap();
        // After a count of 3 there is no box left to take, so E does nothing and BoxTaskN reads 0,
        // not 3.
        EXPECT_EQ(BoxTaskManager::BoxTaskN, c.nextBox == 0 ? 0 : c.nextBox);
        EXPECT_EQ(carried->activeSelf(), c.nextBox != 0);
        Away();
    }
}

TEST_F(BoxTest, AStartBeginsTheTaskAfreshAndADamagedCountIsHeldToTheTask) {
    BoxTaskManager::BrommLetYou = true;
    // The trip leaves both counts at 1 with the permission on, so the cleared values after the
    // rebuild come from the new start.
    Carry();
    engine::Object::Destroy(night);
    Step();
    Place();
    EXPECT_EQ(BoxTaskManager::BoxTaskN, 0);
    EXPECT_EQ(putBoxDownManager::TaskDoneN, 0);
    EXPECT_FALSE(BoxTaskManager::BrommLetYou);
    EXPECT_FALSE(Shown("Corridor/ThirdBox"));

    // 7 is held to 3 and puts up the whole row. The -2 further down is held to 0, which leaves
    // TaskDoneN at the 3 set here.
    putDown->PutBoxInPlace(7);
    Step(3);
    EXPECT_TRUE(Logged("Box put-down 'PutDown': a saved count of 7 boxes is read as 3"));
    EXPECT_EQ(putBoxDownManager::TaskDoneN, 3);
    EXPECT_TRUE(Shown("Corridor/FirstBox"));
    putDown->PutBoxInPlace(-2);
    EXPECT_TRUE(Logged("a saved count of -2 boxes is read as 0"));
    EXPECT_EQ(putBoxDownManager::TaskDoneN, 3);
}

}  // namespace
}  // namespace game
