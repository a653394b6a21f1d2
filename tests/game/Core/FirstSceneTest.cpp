/*
 * Boots the real first scene and follows its hand-over to the main menu: services come up, the
 * overlay covers the screen, the scene changes beneath it and the overlay leaves. The checks are
 * samples at chosen moments of that one sequence, so their step lengths depend on each other.
 */
#include <gtest/gtest.h>

#include "Animation/Animator.h"
#include "Core/Application.h"
#include "EngineTest.h"
#include "Scenes/SceneManager.h"
#include "Scripts/Core/AudioManager.h"
#include "Scripts/Core/LoadingScene.h"
#include "Scripts/Core/SaveTasks.h"
#include "Scripts/Core/VibrationsManager.h"
#include "Time/Time.h"
#include "UI/CanvasGroup.h"

namespace game {
namespace {

// The real first scene, as the game starts.
class FirstSceneTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        BootWith(HOTEL_ASSETS_DIR, TempDir("data"));
        // A fatal failure here keeps the test body from running, so the tests can rely on a loaded
        // scene.
        ASSERT_TRUE(engine::Engine::LoadFirstScene());
    }
    static std::string Active() { return engine::SceneManager::GetActiveScene().name(); }
};

TEST_F(FirstSceneTest, TheServicesComeUpAndTheMenuArrivesThroughTheOverlay) {
    Step();
    ASSERT_TRUE(LoadingScene::Instance);
    EXPECT_TRUE(SaveTasks::Instance && VibrationsManager::Instance && AudioManager::Instance);
    EXPECT_EQ(engine::Application::targetFrameRate, 60);
    engine::Animator& overlay = *LoadingScene::Instance->transitionPanel;
    EXPECT_FALSE(overlay.gameObject().activeSelf());

    // Caught while the overlay is still coming in: it is partly opaque and the old scene is still
    // active.
    StepSeconds(0.5);
    EXPECT_TRUE(overlay.gameObject().activeSelf());
    EXPECT_TRUE(overlay.GetCurrentStateInfo(0).IsName("Transition_Enter"));
    EXPECT_GT(overlay.GetComponent<engine::CanvasGroup>()->alpha, 0.2f);
    EXPECT_EQ(Active(), "0_SwitchScene");

    StepSeconds(1.0);
    EXPECT_EQ(Active(), "MainMenu");
    EXPECT_TRUE(overlay.GetCurrentStateInfo(0).IsName("Transition_Exit"));
    EXPECT_TRUE(LoadingScene::Instance->isLoading);
    // Asked for while the overlay is leaving and isLoading is still set, so the request is
    // dropped; the active scene is still MainMenu a second later.
    LoadingScene::Instance->LoadFirstNight(false);

    StepSeconds(1.0);
    EXPECT_FALSE(overlay.gameObject().activeSelf());
    EXPECT_FALSE(LoadingScene::Instance->isLoading);
    EXPECT_EQ(Active(), "MainMenu");
    // The services outlive the scene that brought them.
    EXPECT_TRUE(SaveTasks::Instance && VibrationsManager::Instance && AudioManager::Instance);
}

TEST_F(FirstSceneTest, TimeStoppedHoldsATransitionInItsWait) {
    StepSeconds(0.5);
    engine::Time::SetTimeScale(0.0f);
    // With time running, 1.5 s in total is enough to reach the menu. Here 3 s pass without a
    // change, and the transition picks up where it stopped once time runs again.
    StepSeconds(3.0);
    EXPECT_EQ(Active(), "0_SwitchScene");
    engine::Time::SetTimeScale(1.0f);
    StepSeconds(1.0);
    EXPECT_EQ(Active(), "MainMenu");
}

}  // namespace
}  // namespace game
