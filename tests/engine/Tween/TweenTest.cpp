/*
 * Checks tweens from creation to completion, kill, failure or the loss of their target. The tests
 * write through setters into fixture fields or locals and count completions, then advance time
 * with Step, where 60 steps make one second at normal time scale. Unless a test sets Ease::Linear,
 * values follow the default OutQuad curve, which has covered 0.75 of the way at half time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "EngineTest.h"
#include "Time/Time.h"
#include "Tween/Tween.h"
#include "UI/CanvasGroup.h"

namespace engine::testing {
namespace {

constexpr float kNear = 1e-4f;

class TweenTest : public EngineTest {
protected:
    float value = 0.0f;
    int completed = 0;
    auto Getter() {
        return [this] { return value; };
    }
    auto Setter() {
        return [this](float v) { value = v; };
    }
    auto Counter() {
        return [this] { ++completed; };
    }
    // Counts matching lines, for tests where a message must appear an exact number of times and
    // not merely be present.
    static int LinesContaining(const std::string& text) {
        const auto& lines = Debug::Captured();
        return int(std::count_if(lines.begin(), lines.end(),
                                 [&](const LogLine& l) { return l.text.find(text) != std::string::npos; }));
    }
};

TEST_F(TweenTest, ADefaultTweenEasesOutOnTheScaledClockAndCompletesOnce) {
    Tween tween = Tween::To(Getter(), Setter(), 10.0f, 1.0f).OnComplete(Counter());
    Step(30);
    // Half of the second has passed, so the eased share is 1 - 0.5 * 0.5 = 0.75, and 0.75 * 10 =
    // 7.5.
    EXPECT_NEAR(value, 7.5f, kNear);

    Time::SetTimeScale(0.0f);
    Step(120);
    EXPECT_NEAR(value, 7.5f, kNear);
    EXPECT_TRUE(tween.active());

    Time::SetTimeScale(1.0f);
    Step(29);
    EXPECT_EQ(completed, 0);
    Step(1);
    // Compared exactly: the last update must deliver the end value itself, without rounding left
    // over from the curve.
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.active());

    // The handle outlives its tween. Calls on it are then harmless and must not fire the
    // completion a second time.
    tween.Kill(true);
    tween.SetEase(Ease::Linear).OnComplete(Counter());
    Step(10);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, TheStartValueIsReadWhenTheDelayIsOver) {
    Tween::To(Getter(), Setter(), 1.0f, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    // Set after the tween is created but before its delay ends, so the tween starts from 4.
    // Fifteen frames past the delay are half of its 0.5 seconds: 4 + (1 - 4) * 0.5 = 2.5.
    value = 4.0f;
    Step(30);
    EXPECT_NEAR(value, 4.0f, kNear);
    Step(15);
    EXPECT_NEAR(value, 2.5f, kNear);
}

TEST_F(TweenTest, WithoutADurationATweenCompletesOnItsFirstUpdate) {
    for (const float duration : {0.0f, -1.0f, NAN}) {
        SCOPED_TRACE(duration);
        value = 0.0f;
        completed = 0;
        Tween::FromTo(Setter(), 2.0f, 5.0f, duration).OnComplete(Counter());
        // Creation alone never completes a tween, not even one without a usable duration, so the
        // caller has time to chain its options.
        EXPECT_EQ(completed, 0);
        Step();
        EXPECT_EQ(value, 5.0f);
        EXPECT_EQ(completed, 1);
    }
    EXPECT_TRUE(Logged("Tween: a duration of -1"));
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletesAtOnce) {
    float other = 0.0f;
    Tween stopped = Tween::FromTo(Setter(), 0.0f, 1.0f, 1.0f).OnComplete(Counter());
    Tween finished = Tween::FromTo([&](float v) { other = v; }, 0.0f, 1.0f, 1.0f).OnComplete(Counter());
    Step(30);
    stopped.Kill();
    EXPECT_EQ(completed, 0);
    // Completing by kill writes the end value and calls the completion inside the call, with no
    // Step needed.
    finished.Kill(true);
    EXPECT_EQ(other, 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(stopped.active());
    EXPECT_FALSE(finished.active());
    Step(60);
    EXPECT_NEAR(value, 0.75f, kNear);
    EXPECT_EQ(completed, 1);

    Tween waiting = Tween::FromTo(Setter(), 0.0f, 3.0f, 1.0f).SetDelay(2.0f).OnComplete(Counter());
    // Still in its delay, the tween has not written anything yet, but completing it goes straight
    // to the end value.
    waiting.Kill(true);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(completed, 2);

    // A handle without a tween accepts the whole chain and stays inactive.
    Tween empty;
    empty.SetDelay(1.0f).Kill(true);
    EXPECT_FALSE(empty.active());
}

TEST_F(TweenTest, TheUnscaledOptionIgnoresTheTimeScale) {
    float unscaled = 0.0f;
    Time::SetTimeScale(0.5f);
    Tween::FromTo(Setter(), 0.0f, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tween::FromTo([&](float v) { unscaled = v; }, 0.0f, 1.0f, 1.0f).SetEase(Ease::Linear).SetUnscaled();
    Step(30);
    // Half a second of frames at time scale 0.5 counts as 0.25 seconds here, but as the full 0.5
    // for the unscaled tween.
    EXPECT_NEAR(value, 0.25f, kNear);
    EXPECT_NEAR(unscaled, 0.5f, kNear);

    Time::SetTimeScale(0.0f);
    Step(30);
    EXPECT_NEAR(value, 0.25f, kNear);
    EXPECT_EQ(unscaled, 1.0f);
}

TEST_F(TweenTest, AScaleTweenStartsFromTheScaleItFinds) {
    Transform& t = GameObject::Create("Button")->transform();
    t.SetLocalScale(Vector3(1.0f, 2.0f, 1.0f));
    Tween::Scale(t, 0.8f, 0.2f);
    Step(6);
    // Six of twelve frames give the share 0.75, applied to each axis from its own start: x is 1 -
    // 0.2 * 0.75 = 0.85 and y is 2 - 1.2 * 0.75 = 1.1.
    EXPECT_NEAR(t.localScale().x, 0.85f, kNear);
    EXPECT_NEAR(t.localScale().y, 1.1f, kNear);
    Step(6);
    EXPECT_EQ(t.localScale(), Vector3(0.8f));
}

TEST_F(TweenTest, ALinkedTweenDiesWithItsTargetAndSaysSoWhenItHadACompletion) {
    GameObject* panel = GameObject::Create("Panel");
    auto* group = panel->AddComponent<CanvasGroup>();
    group->alpha = 0.0f;
    Tween fade = Tween::Alpha(*group, 1.0f, 1.0f).OnComplete(Counter());
    Tween shrink = Tween::Scale(panel->transform(), 0.5f, 1.0f);
    Tween linked = Tween::FromTo(Setter(), 0.0f, 1.0f, 1.0f).SetLink(*panel).OnComplete(Counter());
    Tween late = Tween::Alpha(*group, 0.0f, 1.0f).SetDelay(5.0f).OnComplete(Counter());
    Step(30);
    EXPECT_NEAR(group->alpha, 0.75f, kNear);

    Object::Destroy(panel);
    Step();
    // Taken after the frame in which the panel goes, so that any later write by the linked tween
    // would show.
    const float lastValue = value;
    // Even an explicit completing kill must not call the completion once the target is gone.
    late.Kill(true);
    Step(60);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(value, lastValue);
    EXPECT_FALSE(fade.active() || shrink.active() || linked.active() || late.active());
    const std::string line =
        "Tween on \"Panel\": the target was destroyed before the tween completed; its completion is not called";
    // Three of the four tweens had a completion to lose. The shrink tween had none and ends
    // without a message.
    EXPECT_EQ(LinesContaining(line), 3);
}

TEST_F(TweenTest, AThrowingSetterEndsOnlyItsOwnTween) {
    Tween broken =
        Tween::FromTo([](float) { throw std::runtime_error("no such value"); }, 0.0f, 1.0f, 1.0f).OnComplete(Counter());
    Tween fine = Tween::FromTo(Setter(), 0.0f, 1.0f, 0.5f).OnComplete(Counter());
    Step(30);
    EXPECT_FALSE(broken.active());
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completed, 1);
    // Exactly one line in thirty frames shows that the tween was dropped at its first exception
    // and not tried again.
    EXPECT_EQ(LinesContaining("in tween update of 'tween': no such value"), 1);
}

}  // namespace
}  // namespace engine::testing
