/*
 * These tests walk the real scenes from the menu into the intro and check how the fade-in, the
 * warning overlay and the timeline wait for each other before the start button works. Load drives
 * the loader frame by frame, and the times that follow are added up from the point where it
 * returns. The overlay outlives scene loads, so the later tests follow the same object from one
 * visit to the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "Animation/PlayableDirector.h"
#include "Core/GameObject.h"
#include "FrontEndFixture.h"
#include "Scripts/Core/LoadingScene.h"
#include "Scripts/UI/StartSceneManager.h"
#include "Scripts/UI/WarningTracker.h"
#include "UI/Button.h"
#include "UI/CanvasGroup.h"

namespace game {
namespace {

using engine::PlayState;

// The intro scene as New Game reaches it; the times are from the scene's first frame.
class IntroTest : public FrontEndFixture {
protected:
    // Returns once the scene has loaded, before its first frame.
    static void Load(const char* scene) {
        // A fatal assertion here ends Load alone, not the test that called it, so the test goes on
        // to its next line after a failed load.
        ASSERT_FALSE(LoadingScene::Instance->isLoading);
        bool loaded = false;
        const auto token =
            engine::SceneManager::sceneLoaded.AddListener([&](engine::Scene, engine::LoadSceneMode) { loaded = true; });
        LoadingScene::Instance->LoadLevel(scene, false);
        // Stepping one frame at a time stops on the frame that loads the scene; the limit of 120
        // keeps a load that never comes from hanging the run.
        for (int i = 0; i < 120 && !loaded; ++i) Step();
        // The listener holds a reference to the local variable loaded, so it must be gone before
        // this function returns.
        engine::SceneManager::sceneLoaded.RemoveListener(token);
        ASSERT_EQ(ActiveScene(), scene);
    }
    static PlayState Timeline() { return Component<engine::PlayableDirector>("Intro").state(); }
    static engine::Button& StartButton() { return Component<engine::Button>("Intro/Screen/StartButton"); }
    static bool StartButtonArmed() {
        return ObjectAt("Intro/Screen/StartButton").activeInHierarchy() && StartButton().interactable;
    }
    static WarningTracker& Overlay() { return *WarningTracker::Instance; }
    // The argument true takes in inactive overlays, without which the ones that switched
    // themselves off would not be counted.
    static int Overlays() { return int(engine::GameObject::FindObjectsOfType<WarningTracker>(true).size()); }
    // The first visit of the run, the warning acknowledged once the fade-in has ended.
    static void FirstIntroUntilOk() {
        BootToMenu();
        Load("StartScene");
        StepSeconds(1.5);
        Click("WarningOverlay/Window/OK");
    }
};

TEST_F(IntroTest, TheIntroWaitsForTheWarningThenRunsItsTimelineAndArmsTheStartButton) {
    BootToMenu();
    Load("StartScene");
    StepSeconds(0.15);
    EXPECT_EQ(Timeline(), PlayState::Playing);
    EXPECT_EQ(Component<engine::CanvasGroup>("Fade/BlackPanel").alpha, 1.0f);
    StepSeconds(1.2);
    EXPECT_EQ(Component<engine::CanvasGroup>("Fade/BlackPanel").alpha, 0.0f);
    EXPECT_EQ(&Overlay(), &Component<WarningTracker>("WarningOverlay"));
    EXPECT_TRUE(Overlay().IsVisible());
    // Five seconds pass with no answer: the timeline that was playing at the start is now held
    // until OK is pressed.
    StepSeconds(5.0);
    EXPECT_EQ(Timeline(), PlayState::Paused);
    EXPECT_FALSE(StartButtonArmed());

    Click("WarningOverlay/Window/OK");
    EXPECT_FALSE(ObjectAt("WarningOverlay/Window/OK").activeSelf());
    EXPECT_EQ(Timeline(), PlayState::Playing);
    StepSeconds(1.0);
    EXPECT_FALSE(Overlay().IsVisible());
    EXPECT_FALSE(Component<engine::CanvasGroup>("WarningOverlay").blocksRaycasts);
    // Counted from the click on OK, the button is still off at about 7.7 s and on at 8.1 s, which
    // is why the next test waits 8.2 s before pressing it.
    StepSeconds(6.7);
    EXPECT_FALSE(StartButtonArmed());
    StepSeconds(0.4);
    EXPECT_TRUE(StartButtonArmed());
}

TEST_F(IntroTest, TheStartButtonAnswersOnePressWithOneClickOneFadeAndOneLoad) {
    FirstIntroUntilOk();
    StepSeconds(8.2);
    ASSERT_TRUE(StartButtonArmed());
    Click("Intro/Screen/StartButton");
    // The second press finds the button still interactable, so the single click sound and single
    // load do not come from switching it off.
    Click("Intro/Screen/StartButton");
    EXPECT_EQ(Count("Audio: \"UI\" plays \"Click\" once"), 1);
    EXPECT_TRUE(StartButton().interactable);
    StepSeconds(0.4);
    EXPECT_EQ(ActiveScene(), "StartScene");
    EXPECT_GT(Component<engine::CanvasGroup>("Fade/BlackPanel").alpha, 0.5f);
    StepSeconds(0.3);
    EXPECT_EQ(ActiveScene(), "FirstNight");
    // One of the two comes from Load, the other from the button.
    EXPECT_EQ(Count("Loading Scene Instant !"), 2);
}

TEST_F(IntroTest, TheWarningShowsOnceARunAndALaterCopyOnlySwitchesItselfOff) {
    FirstIntroUntilOk();
    const WarningTracker* first = &Overlay();
    Load("FirstNight");
    Step();
    EXPECT_FALSE(first->gameObject().activeSelf());

    Load("StartScene");
    Step(2);
    EXPECT_EQ(&Overlay(), first);
    // The two are the overlay kept from the first visit and the copy that the reloaded scene
    // brought.
    EXPECT_EQ(Overlays(), 2);
    for (const WarningTracker* overlay : engine::GameObject::FindObjectsOfType<WarningTracker>(true)) {
        EXPECT_FALSE(overlay->gameObject().activeSelf());
    }
    // No warning to wait for: the timeline goes on right after the fade-in.
    StepSeconds(1.3);
    EXPECT_EQ(Timeline(), PlayState::Playing);

    Load("MainMenu");
    Step();
    Load("StartScene");
    StepSeconds(1.4);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(Timeline(), PlayState::Playing);
}

TEST_F(IntroTest, AnIntroLoadedAgainRightAfterTheWarningDoesNotShowItAgain) {
    FirstIntroUntilOk();
    StepSeconds(1.0);
    WarningTracker* first = &Overlay();
    Load("StartScene");
    StepSeconds(1.4);
    // An intro loaded straight from an intro leaves the kept overlay active, though already shown;
    // the load after that switches it off.
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_TRUE(first->alreadyShown);
    EXPECT_EQ(Timeline(), PlayState::Playing);
    StepSeconds(1.0);
    EXPECT_FALSE(first->IsVisible());
    Load("StartScene");
    EXPECT_FALSE(first->gameObject().activeSelf());
}

// The first overlay may come with the menu: a night loaded from there hides it for the run.
TEST_F(IntroTest, AnOverlayFirstCreatedInTheMenuNeverShowsAfterContinue) {
    BootToMenu();
    engine::GameObject* menuOverlay = engine::GameObject::Create("MenuOverlay");
    menuOverlay->AddComponent<engine::CanvasGroup>();
    menuOverlay->AddComponent<WarningTracker>();
    Step();
    ASSERT_EQ(&Overlay(), menuOverlay->GetComponent<WarningTracker>());
    Load("SecondNight");
    Step();
    EXPECT_FALSE(menuOverlay->activeSelf());
    Load("StartScene");
    StepSeconds(1.4);
    EXPECT_FALSE(ObjectAt("WarningOverlay").activeSelf());
    EXPECT_EQ(Timeline(), PlayState::Playing);
}

TEST_F(IntroTest, AFadeDurationNotAboveZeroFadesInOverOneSecond) {
    BootToMenu();
    Load("StartScene");
    // Load returns before the scene's first frame, so the new duration is in place before that
    // frame runs.
    Component<StartSceneManager>("StartSceneManager").fadeDuration = 0.0f;
    StepSeconds(1.1);
    EXPECT_GT(Component<engine::CanvasGroup>("Fade/BlackPanel").alpha, 0.0f);
    StepSeconds(0.2);
    EXPECT_EQ(Component<engine::CanvasGroup>("Fade/BlackPanel").alpha, 0.0f);
}

// A scene made without the overlay must not hold the intro for ever.
TEST_F(IntroTest, WithoutAnyOverlayTheIntroGoesOnAfterTheFadeIn) {
    BootToMenu();
    Load("StartScene");
    engine::Object::DestroyImmediate(&ObjectAt("WarningOverlay"));
    StepSeconds(1.4);
    EXPECT_EQ(Timeline(), PlayState::Playing);
    EXPECT_TRUE(Logged("no warning overlay in this run"));
}

}  // namespace
}  // namespace game
