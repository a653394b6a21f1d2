/*
 * Loads the third and fourth nights and the chase, lets them run briefly, and checks that their
 * parts are present and log no complaints. Load boots the engine afresh, adds a progress store and
 * opens the scene. Find and Part then look objects up by path, and Complaints gathers what was
 * logged above the plain level. Load must come first in every test, since the fixture has no SetUp
 * of its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "EngineTest.h"
#include "Scenes/SceneManager.h"
#include "Scripts/Core/SaveTasks.h"
#include "Scripts/Gameplay/Conversations/ColliderTable3.h"
#include "Scripts/Gameplay/Conversations/ColliderTable4.h"
#include "Scripts/Gameplay/Keys/PickUpKEy2.h"
#include "Scripts/Gameplay/Keys/pictureFraim.h"
#include "Scripts/Gameplay/Scares/BrommWalkForward.h"
#include "Scripts/Gameplay/Scares/IfBrommCatchsYou.h"
#include "Scripts/Gameplay/Tasks/BroomPickUpManager.h"
#include "Scripts/Gameplay/Tasks/KnifeMission.h"
#include "Scripts/Gameplay/Tasks/YouCanClean.h"
#include "Scripts/Player/CharacterControler2.h"

namespace game {
namespace {

using engine::GameObject;

// The real scenes of the third and fourth nights and the chase, loaded as the game loads them.
class LaterNightScenesTest : public engine::testing::EngineTest {
protected:
    // May be called several times in one test: each call boots again with a data directory named
    // after the scene. The frames and the extra 0.2 seconds give the parts time to start and
    // report bad wiring before anything is checked.
    void Load(const char* scene) {
        BootWith(HOTEL_ASSETS_DIR, TempDir(scene));
        GameObject::Create("Store")->AddComponent<SaveTasks>();
        engine::SceneManager::LoadScene(scene);
        Step(2);
        StepSeconds(0.2);
    }
    // Without a slash, substr takes the whole path and the root itself is the result. Inactive
    // objects are found too, which the hidden key and host depend on.
    static GameObject* Find(const std::string& path) {
        for (GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
            const auto slash = path.find('/');
            if (path.substr(0, slash) != root->name) continue;
            if (slash == std::string::npos) return root;
            if (engine::Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
        }
        return nullptr;
    }
    // Gives null both for a missing object and for a missing component, so one check covers the
    // two cases.
    template <class T>
    static T* Part(const std::string& path) {
        GameObject* object = Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // Every warning the scene's parts give about their wiring.
    static std::string Complaints() {
        // The texts are joined and not counted, so a failed comparison with the empty string
        // prints the complaints themselves.
        std::string found;
        for (const auto& line : engine::Debug::Captured()) {
            if (line.type != engine::LogType::Log) found += line.text + "\n";
        }
        return found;
    }
};

TEST_F(LaterNightScenesTest, TheThirdAndFourthNightsHoldTheirHostChoresAndKeysFullyWired) {
    Load("ThirdNight");
    // This one asserts because the next line dereferences the same lookup; the plain expectations
    // further down can fail without stopping the test.
    ASSERT_NE(Part<ColliderTable3>("Reception3/Desk"), nullptr);
    EXPECT_EQ(Part<ColliderTable3>("Reception3/Desk")->sceneIndex, 3);
    EXPECT_NE(Part<BroomPickUpManager>("BroomSpot"), nullptr);
    EXPECT_NE(Part<YouCanClean>("CleaningSpot"), nullptr);
    EXPECT_NE(Part<KnifeMission>("WallKnife"), nullptr);
    EXPECT_NE(Part<pictureFraim>("PictureFrame"), nullptr);
    ASSERT_NE(Find("SecondKey"), nullptr);
    EXPECT_FALSE(Find("SecondKey")->activeSelf()) << "the key of door 7 shows when the cleaning ends";
    EXPECT_EQ(Complaints(), "");

    Load("FourthNight");
    ASSERT_NE(Part<ColliderTable4>("Reception4/Desk"), nullptr);
    EXPECT_EQ(Part<ColliderTable4>("Reception4/Desk")->sceneIndex, 4);
    EXPECT_NE(Part<BroomPickUpManager>("BroomSpot"), nullptr);
    EXPECT_NE(Part<KnifeMission>("WallKnife"), nullptr);
    EXPECT_NE(Part<pictureFraim>("PictureFrame"), nullptr);
    ASSERT_NE(Part<PickUpKEy2>("SecondKey"), nullptr);
    EXPECT_TRUE(Find("SecondKey")->activeSelf());
    // The same check passed for the third night, so a text found here comes from the fourth.
    EXPECT_EQ(Complaints(), "");
}

// The host must be in the scene but inactive at the start, and the static jump scare flag must
// still be off after the first frames.
TEST_F(LaterNightScenesTest, TheChasesHostWaitsHiddenWithItsCatchBoxAndItsRun) {
    Load("NightMare2");
    GameObject* host = Find("BrommRunning");
    ASSERT_NE(host, nullptr);
    EXPECT_FALSE(host->activeSelf());
    EXPECT_NE(host->GetComponent<IfBrommCatchsYou>(), nullptr);
    EXPECT_NE(host->GetComponent<BrommWalkForward>(), nullptr);
    EXPECT_FALSE(CharacterControler2::JumpScareBool);
    EXPECT_EQ(Complaints(), "");
}

}  // namespace
}  // namespace game
