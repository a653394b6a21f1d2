/*
 * Boots the game on its real assets, loads a later night and checks both its wiring and where its
 * trigger volumes lie. Load brings the scene to a settled state, Find and Part reach into it, and
 * Complaints gathers what the scene's parts logged while starting. The placement tests then move
 * the guest from spot to spot, step the engine and read the flags that the volumes set. Those
 * flags change only as the engine steps, so each move is followed by steps before anything is
 * read.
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
#include "Scripts/Gameplay/Conversations/WTF.h"
#include "Scripts/Gameplay/Exits/ExitDoorManager.h"
#include "Scripts/Gameplay/Keys/PickUpKEy2.h"
#include "Scripts/Gameplay/Keys/pictureFraim.h"
#include "Scripts/Gameplay/Scares/BrommWalkForward.h"
#include "Scripts/Gameplay/Scares/IfBrommCatchsYou.h"
#include "Scripts/Gameplay/Tasks/BroomPickUpManager.h"
#include "Scripts/Gameplay/Tasks/KnifeMission.h"
#include "Scripts/Gameplay/Tasks/YouCanClean.h"
#include "Scripts/Player/CharacterControler.h"
#include "Scripts/Player/CharacterControler2.h"
#include "UI/Canvas.h"
#include "UI/Text.h"

namespace game {
namespace {

using engine::GameObject;

// The real scenes of the third and fourth nights and the chase, loaded as the game loads them.
class LaterNightScenesTest : public engine::testing::EngineTest {
protected:
    // Each call boots anew, so one test can look at several nights in turn. The save store is
    // created before the scene loads, so it is already there when the scene's parts start. The
    // steps and the 0.2 seconds let those starts finish before a test reads anything.
    void Load(const char* scene) {
        BootWith(HOTEL_ASSETS_DIR, TempDir(scene));
        GameObject::Create("Store")->AddComponent<SaveTasks>();
        engine::SceneManager::LoadScene(scene);
        Step(2);
        StepSeconds(0.2);
    }
    static GameObject* Find(const std::string& path) {
        return engine::SceneManager::FindByPath(path, engine::PathScope::ActiveScene);
    }
    // Gives null both for a missing object and for an object without the component, so one null
    // check in a test covers either case.
    template <class T>
    static T* Part(const std::string& path) {
        GameObject* object = Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // Every warning the scene's parts give about their wiring.
    static std::string Complaints() {
        // Whatever is not a plain log line counts, errors as well as warnings. The text itself is
        // returned, so a failed comparison with the empty string prints the offending lines.
        std::string found;
        for (const auto& line : engine::Debug::Captured()) {
            if (line.type != engine::LogType::Log) found += line.text + "\n";
        }
        return found;
    }
};

TEST_F(LaterNightScenesTest, TheThirdAndFourthNightsHoldTheirHostChoresAndKeysFullyWired) {
    Load("ThirdNight");
    ASSERT_NE(Part<ColliderTable3>("Reception3/Desk"), nullptr);
    EXPECT_EQ(Part<ColliderTable3>("Reception3/Desk")->sceneIndex, 3);
    EXPECT_NE(Part<BroomPickUpManager>("BroomSpot"), nullptr);
    EXPECT_NE(Part<YouCanClean>("CleaningSpot"), nullptr);
    EXPECT_NE(Part<KnifeMission>("WallKnife"), nullptr);
    EXPECT_NE(Part<pictureFraim>("PictureFrame"), nullptr);
    ASSERT_NE(Find("SecondKey"), nullptr);
    // In the third night the key must exist but be hidden, while the fourth night, checked below,
    // shows it from the start.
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
    EXPECT_EQ(Complaints(), "");
}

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

// Where the guest can stand in the fourth night's lobby east of the desk, on a 0.25 m grid.
template <class F>
void ForEachSpotEastOfTheDesk(F&& f) {
    // Steps of 0.25 are exact in a float, so no rounding builds up: x takes 16 values from 3.5 to
    // 7.25, z takes 23 from -6.5 to -1.0 inclusive, and f is called for 368 spots.
    for (float x = 3.5f; x <= 7.4f; x += 0.25f) {
        for (float z = -6.5f; z <= -1.0f; z += 0.25f) f(engine::Vector3(x, 1.1f, z));
    }
}

TEST_F(LaterNightScenesTest, NoSpotOfTheFourthNightArmsTheWinningExitAndTheSecondKeyAtOnce) {
    Load("FourthNight");
    // The permission to leave is a static flag, so the test grants it directly instead of playing
    // through the night.
    ExitDoorManager::canExit = true;
    auto* exit = Part<ExitDoorManager>("Exits/ExitDoor");
    auto* key = Part<PickUpKEy2>("SecondKey");
    GameObject* guest = GameObject::FindWithTag("Player");
    ASSERT_TRUE(exit && key && guest);
    int exitSpots = 0;
    int keySpots = 0;
    ForEachSpotEastOfTheDesk([&](const engine::Vector3& spot) {
        guest->transform().SetPosition(spot);
        // The steps let the volumes notice that the guest left the last spot and reached this one;
        // without them the flags would still describe the earlier position.
        Step(2);
        exitSpots += exit->isInside;
        keySpots += key->IsInside;
        EXPECT_FALSE(exit->isInside && key->IsInside)
            << "one E at (" << spot.x << ", " << spot.z << ") would leave and take the key";
    });
    // Guards against an empty success: if the sweep missed either volume, the check for both at
    // once could never fail.
    EXPECT_GT(exitSpots, 0);
    EXPECT_GT(keySpots, 0);
}

// The outcry is the guest's line at the dead host behind the desk: the walk from the desk round
// its west end to door 1, which every night takes, stays clear of it.
TEST_F(LaterNightScenesTest, TheFourthNightsOutcryLiesBehindTheDeskClearOfTheWalkToDoorOne) {
    Load("FourthNight");
    auto* outcry = Part<WTF>("Outcry");
    GameObject* guest = GameObject::FindWithTag("Player");
    ASSERT_TRUE(outcry && guest);
    const engine::Vector3 route[] = {{0.0f, 1.1f, -5.5f}, {-5.0f, 1.1f, -5.5f}, {-6.0f, 1.1f, 1.8f}};
    // Three points make two legs. On the first leg x runs from 0 to -5, so t = 0.5 puts the guest
    // at x = -2.5 and neighbouring samples lie 0.25 m apart; on the longer second leg they are
    // about 0.37 m apart.
    for (size_t leg = 0; leg + 1 < std::size(route); ++leg) {
        for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
            const engine::Vector3 spot = route[leg] + (route[leg + 1] - route[leg]) * t;
            guest->transform().SetPosition(spot);
            Step(2);
            EXPECT_FALSE(outcry->IsInside) << "the line stops the guest at (" << spot.x << ", " << spot.z << ")";
            EXPECT_FALSE(CharacterControler::StopW);
        }
    }
    for (const engine::Vector3 behind : {engine::Vector3(2.5f, 1.1f, -2.0f), engine::Vector3(-2.5f, 1.1f, -2.0f)}) {
        guest->transform().SetPosition(behind);
        Step(2);
        EXPECT_TRUE(outcry->IsInside) << "round the desk's end at (" << behind.x << ", " << behind.z << ")";
        // Takes the guest out of the volume between the two ends of the desk, so that the second
        // end has to set the flag by an entry of its own.
        guest->transform().SetPosition({0.0f, 1.1f, -8.0f});
        Step(2);
    }
}

// The frame's hint comes with the first step into its volume and nothing takes it away again: it
// belongs on the wall by the frame, not on the screen, where it would stay for the whole night.
TEST_F(LaterNightScenesTest, ThePictureFramesHintStaysOnTheWallByTheFrame) {
    Load("FourthNight");
    GameObject* guest = GameObject::FindWithTag("Player");
    GameObject* hint = Find("PictureFrame/Hint");
    GameObject* picture = Find("PictureFrame/Picture");
    ASSERT_TRUE(guest && hint && picture);
    EXPECT_FALSE(hint->activeInHierarchy());
    // The guest is first put elsewhere on the upper floor and then moved to the frame, which makes
    // the arrival there a fresh entry into the volume.
    guest->transform().SetPosition({12.0f, 5.1f, 1.5f});
    Step(2);
    guest->transform().SetPosition({0.0f, 5.1f, 1.5f});
    Step(2);
    EXPECT_TRUE(hint->activeInHierarchy());
    // No canvas above the hint means it is drawn in the world and not over the screen; the
    // distance check below then ties it to the picture, within a metre.
    EXPECT_EQ(engine::Canvas::RootOf(hint->transform()), nullptr) << "drawn over the screen";
    EXPECT_LT(glm::distance(hint->transform().position(), picture->transform().position()), 1.0f);
    ASSERT_NE(hint->GetComponent<engine::Text>(), nullptr);
    EXPECT_NE(hint->GetComponent<engine::Text>()->text.find("rattles behind it"), std::string::npos);
}

}  // namespace
}  // namespace game
