/*
 * Exercises the scene loader without a transition overlay: which scene each request ends in, how
 * overlapping and failing requests are handled, and how a load affects the music. The fixture
 * places a bare loader and an audio service in a run with empty scenes. A load finishes over later
 * frames, so tests make a request, step, and then read the active scene and isLoading.
 */
#include <gtest/gtest.h>

#include "Audio/AudioSource.h"
#include "GameTest.h"
#include "Scenes/SceneManager.h"
#include "Scenes/Template.h"
#include "Scripts/Core/AudioManager.h"
#include "Scripts/Core/LoadingScene.h"

namespace game {
namespace {

class LoadingSceneTest : public GameTest {
protected:
    LoadingScene* loader = nullptr;
    engine::AudioSource* music = nullptr;

    void SetUp() override {
        GameTest::SetUp();
        // A named starting point: LoadNextScene counts on from it, and a refused load can be seen
        // to leave it unchanged.
        engine::SceneManager::LoadScene("0_SwitchScene");
        loader = engine::GameObject::Create("Loader")->AddComponent<LoadingScene>();
        // Gives the loader a music source to fade; the pointer stays usable across the loads in
        // the tests.
        engine::GameObject* audio = engine::Instantiate(engine::Resources::Load("AudioService"));
        music = audio->transform().Find("Music")->gameObject().GetComponent<engine::AudioSource>();
    }
};

TEST_F(LoadingSceneTest, ASecondRequestInTheSameFrameIsDropped) {
    loader->LoadFirstNight(false);
    // The first call has already claimed the loader, so this one is dropped rather than queued.
    loader->LoadSecondNight();
    StepSeconds(0.1);
    EXPECT_EQ(ActiveScene(), "FirstNight");
    EXPECT_FALSE(loader->isLoading);
    EXPECT_TRUE(Logged("Loading Scene Instant !"));
}

TEST_F(LoadingSceneTest, WithoutAnOverlayATransitionedLoadBecomesInstant) {
    loader->LoadThirdNight();
    // Set within the call itself, before any frame runs; this is what turns away a second request.
    EXPECT_TRUE(loader->isLoading);
    StepSeconds(0.1);
    EXPECT_EQ(ActiveScene(), "ThirdNight");
    const auto& lines = engine::Debug::Captured();
    auto at = [&](const char* text) {
        return std::find_if(lines.begin(), lines.end(), [&](const engine::LogLine& l) { return l.text == text; });
    };
    // The order of the lines shows that the load started as a transitioned one and only then fell
    // back to an instant one.
    EXPECT_LT(at("Loading Scene !"), at("Loading Scene Instant !"));
}

TEST_F(LoadingSceneTest, SceneTestsCompareWholeNames) {
    struct Case {
        const char* name;
        bool mainMenu, start, adBreak;
    };
    // Near misses must fail: other letter case, a trailing space, a suffix. FifthNight and
    // NightMare2 are real scenes but not ad break scenes.
    const Case cases[] = {
        {"MainMenu", true, false, false},     {"mainmenu", false, false, false},
        {"StartScene", false, true, false},   {"FirstNight", false, false, true},
        {"firstnight", false, false, false},  {"SecondNight", false, false, true},
        {"ThirdNight", false, false, true},   {"ThirdMIDNight", false, false, true},
        {"FourthNight", false, false, true},  {"FifthNight", false, false, false},
        {"NightMare2", false, false, false},  {"JumpScare 1", false, false, false},
        {"FirstNight ", false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(loader->IsMainMenuScene(c.name), c.mainMenu) << c.name;
        EXPECT_EQ(loader->IsStartScene(c.name), c.start) << c.name;
        EXPECT_EQ(loader->IsAdBreakScene(c.name), c.adBreak) << c.name;
    }
}

TEST_F(LoadingSceneTest, NamedLoadersTreatEveryNonZeroNumberAlike) {
    loader->LoadNightmare(7);
    StepSeconds(0.1);
    EXPECT_EQ(ActiveScene(), "NightMare2");
    // Negative numbers count as non-zero too, so -1 picks the same kind of variant as 7 does
    // above; only 0 gives the plain JumpScare.
    loader->LoadJumpscare(-1);
    StepSeconds(0.1);
    EXPECT_EQ(ActiveScene(), "JumpScare 1");
    loader->LoadJumpscare(0);
    StepSeconds(0.1);
    EXPECT_EQ(ActiveScene(), "JumpScare");
}

TEST_F(LoadingSceneTest, EveryTargetButTheMainMenuFadesTheMusic) {
    for (const char* name : {"StartScene", "FirstNight", "JumpScare", "MainMenu"}) {
        // The round before may have faded the music to zero, so each one starts from full volume.
        music->volume = 1.0f;
        loader->LoadLevel(name, false);
        // Longer than the load needs, so that the fade has reached zero as well.
        StepSeconds(1.1);
        EXPECT_EQ(ActiveScene(), name);
        EXPECT_FLOAT_EQ(music->volume, std::string(name) == "MainMenu" ? 1.0f : 0.0f) << name;
    }
}

TEST_F(LoadingSceneTest, LoadNextSceneFollowsTheBuildListAndEndsInTheMenu) {
    loader->LoadNextScene();
    StepSeconds(0.1);
    EXPECT_EQ(ActiveScene(), "MainMenu");
    // The last scene of the list has no successor, so the next load wraps to the menu instead of
    // failing.
    engine::SceneManager::LoadScene("FinishGame");
    loader->LoadNextScene();
    StepSeconds(0.1);
    EXPECT_EQ(ActiveScene(), "MainMenu");
    engine::SceneManager::LoadScene("FifthNight");
    loader->LoadNextScene();
    StepSeconds(0.1);
    // The order comes from the build list and not from the story: JumpScare follows FifthNight
    // there.
    EXPECT_EQ(ActiveScene(), "JumpScare");
}

TEST_F(LoadingSceneTest, ASecondLoaderDestroysItselfAndTheFirstGoesOn) {
    loader->LoadFourthNight();
    // Created while the first loader is still busy. Its removal must neither clear Instance nor
    // stop the load in progress.
    auto* second = engine::GameObject::Create("Loader 2")->AddComponent<LoadingScene>();
    engine::Ref<engine::GameObject> secondObject(&second->gameObject());
    StepSeconds(0.1);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(LoadingScene::Instance.TryGet(), loader);
    EXPECT_EQ(ActiveScene(), "FourthNight");
    EXPECT_FALSE(loader->isLoading);
}

TEST_F(LoadingSceneTest, AnUnknownSceneIsRefusedAndTheLoaderRecovers) {
    loader->LoadLevel("Basement", true);
    StepSeconds(0.1);
    EXPECT_EQ(ActiveScene(), "0_SwitchScene");
    // The flag has to be released after a refused load, or later requests would be dropped as
    // overlapping; the menu load below proves that it was.
    EXPECT_FALSE(loader->isLoading);
    loader->LoadMainMenu();
    StepSeconds(0.1);
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

}  // namespace
}  // namespace game
