/*
 * Checks a drifting gradient, a frame-rate label drawn through GUI and a frame-rate Text by
 * stepping the engine and reading back what the frames produced. The gradient tests compare the
 * offset from before and after frames, while some of the frame-rate tests boot again with a chosen
 * frame step so that the expected rate is known in advance. The steps matter: a readout has
 * nothing to show until a frame has run, and objects are created anew after each boot rather than
 * carried over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Core/Engine.h"
#include "Core/GameObject.h"
#include "EngineTest.h"
#include "Scenes/SceneManager.h"
#include "Scripts/UI/FPSCounter.h"
#include "Scripts/UI/FPSSHow.h"
#include "Scripts/UI/GradientEffectAnimation.h"
#include "Services/Random.h"
#include "Time/Time.h"
#include "UI/Canvas.h"
#include "UI/GUI.h"
#include "UI/Image.h"
#include "UI/Text.h"
#include "UI/UIGradient.h"

namespace game {
namespace {

using engine::GameObject;

constexpr double kFrame = 1.0 / 60.0;

class GradientTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The fixed seed repeats the same random sequence in every run, so the checks that two
        // offsets differ can't fail by chance.
        engine::Random::InitState(7);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        panel = GameObject::Create("Light", &canvas->transform());
        panel->AddComponent<engine::Image>();
        gradient = panel->AddComponent<engine::UIGradient>();
        gradient->angle = 30.0f;
        animation = panel->AddComponent<GradientEffectAnimation>();
    }
    // Runs of frames in which the offset moved, and in which it rested, in seconds.
    struct Runs {
        std::vector<double> moving;
        std::vector<double> resting;
    };
    // Steps frame by frame and cuts the time into runs wherever the offset changes between moving
    // and resting. The run still open at the end is dropped, because its full length isn't known.
    Runs Watch(double seconds) {
        Runs runs;
        float last = animation->Offset();
        bool wasMoving = false;
        double run = 0.0;
        for (int i = 0; i < int(seconds / kFrame); ++i) {
            Step();
            const float now = animation->Offset();
            const bool moving = now != last;
            EXPECT_GE(now, -1.0f);
            EXPECT_LE(now, 0.0f);
            // The first frame has no earlier state to compare with, so it can only begin a run. At
            // a change the finished run is filed under the old state, which is why wasMoving is
            // updated afterwards.
            if (i > 0 && moving != wasMoving) {
                (wasMoving ? runs.moving : runs.resting).push_back(run);
                run = 0.0;
            }
            run += kFrame;
            wasMoving = moving;
            last = now;
        }
        return runs;
    }

    GameObject* panel = nullptr;
    engine::UIGradient* gradient = nullptr;
    GradientEffectAnimation* animation = nullptr;
};

TEST_F(GradientTest, TheOffsetMovesTwoToThreeSecondsAndRestsAsLongAsItMoved) {
    EXPECT_LE(animation->Offset(), 0.0f);
    EXPECT_GE(animation->Offset(), -1.0f);
    // A negative offset points against the 30 degree angle, so the direction is 30 - 180 = -150.
    EXPECT_NEAR(std::atan2(gradient->offset.y, gradient->offset.x), glm::radians(-150.0f), 1e-3f)
        << "along the gradient's own direction";
    const Runs runs = Watch(40.0);
    // A move and its rest take at most about 3 + 3 = 6 s, so 40 s has room for six finished pairs.
    ASSERT_GE(runs.moving.size(), 6u);
    ASSERT_GE(runs.resting.size(), 6u);
    for (std::size_t i = 0; i < runs.moving.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(runs.moving[i], 2.0 - 2 * kFrame);
        EXPECT_LE(runs.moving[i], 3.0 + 2 * kFrame);
        if (i + 1 < runs.resting.size()) {
            // The index is shifted by one because a short rest is recorded before the first move:
            // moving[0] is matched with resting[1]. The last move may have no finished rest, hence
            // the bound check.
            EXPECT_NEAR(runs.resting[i + 1], runs.moving[i], 3 * kFrame);
        }
    }
}

TEST_F(GradientTest, DeactivatingStopsTheDriftAndActivatingStartsOverAtANewOffset) {
    // A move lasts at least 2 s, so after 1 s the drift is interrupted midway.
    StepSeconds(1.0);
    panel->SetActive(false);
    const float held = animation->Offset();
    StepSeconds(10.0);
    EXPECT_EQ(animation->Offset(), held);
    panel->SetActive(true);
    // Read without a step in between, so the new offset has to be set by the activation itself.
    const float restart = animation->Offset();
    EXPECT_NE(restart, held) << "a new random offset";
    StepSeconds(0.5);
    EXPECT_NE(animation->Offset(), restart) << "and straight into a new move";
}

TEST_F(GradientTest, APauseHoldsTheDrift) {
    StepSeconds(0.5);
    engine::Time::SetTimeScale(0.0f);
    const float held = animation->Offset();
    // Frames go on running here while scaled time stands still, so the drift has to follow scaled
    // time.
    StepSeconds(5.0);
    EXPECT_EQ(animation->Offset(), held);
}

// Boots again with another frame step, keeping the fixture's assets and data folder.
void BootAt(double frameStep) {
    engine::EngineOptions options = engine::Engine::options();
    options.frameStep = frameStep;
    engine::Debug::StartCapture();
    engine::Engine::Boot(options);
}

class FrameRateTest : public engine::testing::EngineTest {
protected:
    // Points at the last label in the drawn list, or is null when nothing was drawn. Call it again
    // after stepping instead of keeping the pointer, since the list may have changed.
    static const engine::GUI::DrawnLabel* Label() {
        return engine::GUI::drawn().empty() ? nullptr : &engine::GUI::drawn().back();
    }
    static FPSCounter* Counter() { return GameObject::Create("FPS")->AddComponent<FPSCounter>(); }
};

TEST_F(FrameRateTest, TheOverlayShowsZeroInRedUntilItsFirstIntervalThenTheAverage) {
    FPSCounter* counter = Counter();
    Step();
    ASSERT_NE(Label(), nullptr);
    EXPECT_EQ(Label()->text, "FPS: 0.0");
    EXPECT_EQ(Label()->textColor, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(Label()->fontSize, 30);
    EXPECT_EQ(Label()->position, (engine::Rect{20, 20, 300, 60}));
    StepSeconds(0.6);
    EXPECT_NEAR(counter->framesPerSecond(), 60.0f, 0.5f);
    EXPECT_EQ(Label()->text, "FPS: 60.0");
    EXPECT_EQ(Label()->textColor, engine::Color(0, 1, 0, 1));
}

TEST_F(FrameRateTest, GreenFromThirtyRedBelow) {
    // The limit of 30 is inclusive: a step of 1/30 s gives green, 1/29 s already gives red.
    const struct {
        double step;
        engine::Color color;
    } cases[] = {{1.0 / 30.0, {0, 1, 0, 1}}, {1.0 / 29.0, {1, 0, 0, 1}}, {1.0 / 24.0, {1, 0, 0, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(1.0 / c.step);
        BootAt(c.step);
        Counter();
        StepSeconds(2.0);
        ASSERT_NE(Label(), nullptr);
        EXPECT_EQ(Label()->textColor, c.color) << Label()->text;
    }
}

TEST_F(FrameRateTest, TheOverlayKeepsCountingAcrossSceneLoads) {
    BootWith(std::string(HOTEL_TESTS_DIR) + "/game/Assets", TempDir("data"));
    engine::SceneManager::LoadScene("FirstNight");
    Counter();
    StepSeconds(1.0);
    engine::SceneManager::LoadScene("SecondNight");
    Step(2);
    // Exactly one counter means that it outlived the scene change and wasn't doubled.
    ASSERT_EQ(GameObject::FindObjectsOfType<FPSCounter>().size(), 1u);
    StepSeconds(1.0);
    EXPECT_EQ(Label()->text, "FPS: 60.0");
}

TEST_F(FrameRateTest, TheTextReadoutHidesItselfAndWhenShownRefreshesAtItsRate) {
    BootAt(1.0 / 50.0);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* text = GameObject::Create("FpsText", &canvas->transform())->AddComponent<engine::Text>();
    GameObject* holder = GameObject::Create("FpsReadout");
    auto* readout = holder->AddComponent<FPSSHow>();
    readout->_fpsText = text;
    // In its first frame the readout switches off both its own object and the text without writing
    // a value, so the holder has to be activated again before a rate appears.
    Step();
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_FALSE(text->gameObject().activeSelf());
    EXPECT_EQ(text->text, "");

    holder->SetActive(true);
    Step();
    EXPECT_EQ(text->text, "FPS: 50");
    // Slower frames show only once the refresh second has passed.
    BootAt(1.0 / 20.0);
    GameObject* again = GameObject::Create("FpsReadout");
    auto* label = GameObject::Create("FpsText")->AddComponent<engine::Text>();
    auto* second = again->AddComponent<FPSSHow>();
    second->_fpsText = label;
    Step();
    again->SetActive(true);
    Step();
    EXPECT_EQ(label->text, "FPS: 20");
    // The rate stays at 20, so a cleared text is what reveals the next write: none after 0.5 s,
    // one by 0.5 + 0.6 = 1.1 s.
    label->text = "";
    StepSeconds(0.5);
    EXPECT_EQ(label->text, "") << "within the refresh second";
    StepSeconds(0.6);
    EXPECT_EQ(label->text, "FPS: 20");
}

}  // namespace
}  // namespace game
