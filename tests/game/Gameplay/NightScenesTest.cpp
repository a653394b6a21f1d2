/*
 * Loads the night scenes as the game ships them and checks what the nights share: the guest's
 * walker, the camera and its head animator, the zones, the bed and the first night's resume.
 * Differences between nights are held in a table, so one loop applies the same checks to seven
 * scenes. Objects are looked up after some steps, because part of the content appears or changes
 * state only once the scene runs. The resume test goes through the game's own opening scene, since
 * it needs the save store that comes up on that way.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Animation/Animator.h"
#include "Core/GameObject.h"
#include "EngineTest.h"
#include "Scenes/SceneManager.h"
#include "Scripts/Core/SaveTasks.h"
#include "Scripts/Gameplay/Doors/Door1Manager.h"
#include "Scripts/Gameplay/Level2.h"
#include "Scripts/Gameplay/Level2MID.h"
#include "Scripts/Gameplay/Lobby.h"
#include "Scripts/Gameplay/Lobby1.h"
#include "Scripts/Gameplay/SceanManeger.h"
#include "Scripts/Gameplay/SceanManegerMIDnight3.h"
#include "Scripts/Player/CharacterControler.h"
#include "Scripts/Player/CharacterControler2.h"
#include "Scripts/Player/CharacterControlerB.h"
#include "Scripts/Player/CharacterControlerMID.h"
#include "Scripts/Player/Sleep.h"
#include "Scripts/Player/mouseLook.h"

namespace game {
namespace {

using engine::GameObject;

class NightScenesTest : public engine::testing::EngineTest {
protected:
    void SetUp() override { BootWith(HOTEL_ASSETS_DIR, TempDir("data")); }
};

// The walkers are separate classes that use the same field names, so a template covers them
// without a common base. A missing component gives false, and the leading test of w keeps the
// field reads from touching null.
template <class W>
bool WalkerIsSetUp(GameObject& player) {
    W* w = player.GetComponent<W>();
    return w && w->controller && w->groundCheck && w->camAnimator && w->Walking;
}

TEST_F(NightScenesTest, EveryNightSceneHoldsTheHotelTheGuestItsZonesAndTheSleepView) {
    const struct {
        const char* scene;
        // Each row holds its own instantiation of WalkerIsSetUp, so the loop can check the player
        // without knowing which walker class the night uses.
        std::function<bool(GameObject&)> walker;
        bool midNight;
    } nights[] = {
        {"FirstNight", WalkerIsSetUp<CharacterControler>, false},
        {"SecondNight", WalkerIsSetUp<CharacterControler>, false},
        {"ThirdNight", WalkerIsSetUp<CharacterControler>, false},
        {"FourthNight", WalkerIsSetUp<CharacterControler>, false},
        {"FifthNight", WalkerIsSetUp<CharacterControlerB>, false},
        {"ThirdMIDNight", WalkerIsSetUp<CharacterControlerMID>, true},
        {"NightMare2", WalkerIsSetUp<CharacterControler2>, false},
    };
    for (const auto& night : nights) {
        SCOPED_TRACE(night.scene);
        // A new boot per night keeps the previous row's objects out of the counts below.
        BootWith(HOTEL_ASSETS_DIR, TempDir("data"));
        engine::SceneManager::LoadScene(night.scene);
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), night.scene);
        Step(3);
        GameObject* player = GameObject::FindWithTag("Player");
        ASSERT_NE(player, nullptr);
        EXPECT_TRUE(night.walker(*player));
        GameObject* camera = GameObject::FindWithTag("MainCamera");
        ASSERT_NE(camera, nullptr);
        EXPECT_TRUE(camera->transform().IsChildOf(player->transform()));
        ASSERT_NE(camera->GetComponent<mouseLook>(), nullptr);
        EXPECT_TRUE(camera->GetComponent<mouseLook>()->playerBody == &player->transform());
        auto* head = camera->GetComponent<engine::Animator>();
        ASSERT_NE(head, nullptr);
        // The flags are set and read back, so the check passes only if the head's animator takes
        // and keeps both of them.
        head->SetBool("Iswalking", true);
        head->SetBool("JumpScare", true);
        EXPECT_TRUE(head->GetBool("Iswalking") && head->GetBool("JumpScare"));
        EXPECT_EQ(GameObject::FindObjectsOfType<Sleep>().size(), 1u);

        // The zone classes come in two sets that must not mix. An ordinary night has one each of
        // Lobby, Level2 and SceanManeger and none of the other three; the mid-night has it the
        // other way round. Checking the zeros too catches a scene that holds both sets.
        EXPECT_EQ(GameObject::FindObjectsOfType<Lobby>().size(), night.midNight ? 0u : 1u);
        EXPECT_EQ(GameObject::FindObjectsOfType<Level2>().size(), night.midNight ? 0u : 1u);
        EXPECT_EQ(GameObject::FindObjectsOfType<SceanManeger>().size(), night.midNight ? 0u : 1u);
        EXPECT_EQ(GameObject::FindObjectsOfType<Lobby1>().size(), night.midNight ? 1u : 0u);
        EXPECT_EQ(GameObject::FindObjectsOfType<Level2MID>().size(), night.midNight ? 1u : 0u);
        EXPECT_EQ(GameObject::FindObjectsOfType<SceanManegerMIDnight3>().size(), night.midNight ? 1u : 0u);
        if (!night.midNight) {
            EXPECT_TRUE(Lobby::PlayerIsInLobby) << "the guest starts in the lobby";
            EXPECT_FALSE(GameObject::Find("Hotel")->transform().Find("World/Upstairs")->gameObject().activeSelf());
        }
    }
}

// The controls come from a template the walker places at run time, where the scene's data cannot
// point; the beds that follow their skip overlay still find the pause button.
TEST_F(NightScenesTest, TheFirstAndMidNightBedsHideTheControlsPauseButtonUnderTheirSkipOverlay) {
    for (const char* night : {"FirstNight", "ThirdMIDNight"}) {
        SCOPED_TRACE(night);
        BootWith(HOTEL_ASSETS_DIR, TempDir("data"));
        engine::SceneManager::LoadScene(night);
        Step(3);
        // The button can be looked up only after the steps above, since the walker places the
        // controls while the scene runs.
        GameObject& pause = GameObject::Find("Controller")->transform().Find("Controls/PauseButton")->gameObject();
        GameObject& overlay = GameObject::Find("GuestBed")->transform().Find("SleepScreen/Overlay")->gameObject();
        EXPECT_TRUE(pause.activeSelf());
        overlay.SetActive(true);
        // The button follows the overlay on the next step, not at the moment of the switch, so a
        // step stands between each change and its check.
        Step();
        EXPECT_FALSE(pause.activeSelf()) << "no pause under the overlay";
        overlay.SetActive(false);
        Step();
        EXPECT_TRUE(pause.activeSelf());
    }
}

// A first night started again (Continue, or the return from the jump scare) has had its check-in:
// the desk, whose talk follows it, starts at its saved step, and the guest is not asked to check
// in again.
TEST_F(NightScenesTest, AResumedFirstNightStartsAtTheDesksSavedStepWithoutCheckingInAgain) {
    for (const bool resumed : {false, true}) {
        SCOPED_TRACE(resumed ? "resumed" : "new");
        BootWith(HOTEL_ASSETS_DIR, TempDir("data"));
        engine::SceneManager::LoadScene("0_SwitchScene");
        StepSeconds(2.5);
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "MainMenu");
        ASSERT_TRUE(SaveTasks::Instance);
        // The save has to be written before the night loads, because the scene settles its
        // starting state from it. The new run writes nothing, so the same code checks both
        // outcomes.
        if (resumed) SaveTasks::Instance->SaveSceneData(1, {.segmentIndex = 1});
        engine::SceneManager::LoadScene("FirstNight");
        StepSeconds(0.3);
        GameObject* reception = GameObject::Find("Reception");
        ASSERT_NE(reception, nullptr);
        EXPECT_EQ(reception->transform().Find("Desk")->gameObject().activeSelf(), resumed);
        // Tests whether the prompt exists, not whether it is shown: a resumed night must have no
        // such object under CheckIn.
        EXPECT_EQ(reception->transform().Find("CheckIn/Prompt") != nullptr, !resumed);
        EXPECT_EQ(Door1Manager::DoorIsLocked, !resumed) << "the desk's first talk opened door 1";
    }
}

}  // namespace
}  // namespace game
