/*
 * Checks the small components that move the game from one scene to the next: the opening step, the
 * jump scare exits, the end of the nightmare and the logo step. Each test places one in an
 * otherwise empty run, lets its delay pass and looks at the active scene. Services adds the loader
 * and the vibrations manager that these steps use, and has to come before them.
 */
#include <gtest/gtest.h>

#include "Core/Application.h"
#include "GameTest.h"
#include "Scenes/SceneManager.h"
#include "Scenes/Template.h"
#include "Scripts/Core/ExitAfterJumpscare.h"
#include "Scripts/Core/ExitAfterJumpscare1.h"
#include "Scripts/Core/FinishNightmare1.h"
#include "Scripts/Core/LoadingScene.h"
#include "Scripts/Core/LogoToMenu.h"
#include "Scripts/Core/SwitchScene.h"
#include "Scripts/Core/VibrationsManager.h"
#include "Services/Haptics.h"

namespace game {
namespace {

class SceneStepsTest : public GameTest {
protected:
    void Services() {
        engine::GameObject::Create("Loader")->AddComponent<LoadingScene>();
        engine::GameObject::Create("Haptics")->AddComponent<VibrationsManager>();
    }
    // Counts heavy impacts in the headless haptics record. The expected numbers are per case, so
    // they rely on the record starting empty after SetUp.
    static size_t Heavies() {
        const auto& r = engine::Haptics::headless()->requests();
        return size_t(std::count(r.begin(), r.end(), engine::HapticType::HeavyImpact));
    }
};

TEST_F(SceneStepsTest, TheFirstSceneSetsTheFrameRateAndMovesToTheMenuATenthOfASecondLater) {
    for (bool withLoader : {true, false}) {
        // Runs again for each round, so the second one really has no loader left over from the
        // first.
        SetUp();
        if (withLoader) Services();
        engine::GameObject::Create("Step")->AddComponent<SwitchScene>();
        Step();
        EXPECT_EQ(engine::Application::targetFrameRate, 60);
        StepSeconds(0.05);
        // 0.05 s is inside the 0.1 s delay and 0.15 s is past it. "Untitled" is the scene the run
        // starts in.
        EXPECT_EQ(ActiveScene(), "Untitled");
        StepSeconds(0.1);
        EXPECT_EQ(ActiveScene(), "MainMenu") << withLoader;
        // Without a loader the menu is still reached, but directly, so the loader's log line is
        // absent.
        EXPECT_EQ(Logged("Loading Scene"), withLoader);
    }
}

TEST_F(SceneStepsTest, JumpScareExitsReturnAfterTheirDelays) {
    struct Case {
        bool second;
        bool night5;
        double delay;
        const char* back;
        size_t heavies;
    };
    // The first exit waits 3 s, gives one heavy impact and chooses its night by IsNight5; the
    // second waits 2 s, gives none and goes to FifthNight.
    const Case cases[] = {
        {false, false, 3.0, "FirstNight", 1}, {false, true, 3.0, "FifthNight", 1}, {true, false, 2.0, "FifthNight", 0}};
    for (const Case& c : cases) {
        SetUp();
        Services();
        engine::SceneManager::LoadScene(c.second ? "JumpScare 1" : "JumpScare");
        engine::GameObject* go = engine::GameObject::Create("Exit");
        if (c.second) {
            go->AddComponent<ExitAfterJumpscare1>();
        } else {
            go->AddComponent<ExitAfterJumpscare>()->IsNight5 = c.night5;
        }
        Step();
        EXPECT_EQ(Heavies(), c.heavies);
        StepSeconds(c.delay - 0.1);
        // A tenth of a second before the delay ends, no load may have begun: neither the flag nor
        // the log shows one.
        EXPECT_TRUE(LoadingScene::Instance->isLoading == false && !Logged("Loading Scene !"));
        // Passes the delay by a tenth of a second; the step after it gives the load time to
        // finish.
        StepSeconds(0.2);
        StepSeconds(0.1);
        EXPECT_EQ(ActiveScene(), c.back);
    }
}

TEST_F(SceneStepsTest, FinishingTheNightmareTwiceLoadsTheThirdNightOnce) {
    Services();
    auto* finish = engine::GameObject::Create("End")->AddComponent<FinishNightmare1>();
    finish->FinishNightMare1();
    // Called before any frame runs, while the first load is still pending.
    finish->FinishNightMare1();
    StepSeconds(0.1);
    EXPECT_EQ(ActiveScene(), "ThirdNight");
    const auto lines = engine::Debug::Captured();
    // The right scene alone wouldn't show a second load, so the start lines in the log are
    // counted.
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(), [](const engine::LogLine& l) { return l.text == "Loading Scene !"; }),
        1);
}

TEST_F(SceneStepsTest, EachLogoStepBringsOneCopyOfTheAdObjects) {
    Services();
    engine::GameObject::Create("Logo 1")->AddComponent<LogoToMenu>();
    engine::GameObject::Create("Logo 2")->AddComponent<LogoToMenu>();
    Step();
    // Two logo steps give two roots, one each; a step that spawned twice would show up here.
    EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag("AdsRoot").size(), 2u);
    // Either of the two will do, since Play on one is enough to reach the menu.
    engine::GameObject::FindObjectOfType<LogoToMenu>()->Play();
    StepSeconds(0.1);
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

}  // namespace
}  // namespace game
