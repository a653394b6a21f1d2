/*
 * Checks Easing::Evaluate against worked values and at the ends of every curve. It needs no booted
 * engine, since each call depends only on the curve and the time passed in.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Tween/Easing.h"

namespace engine::testing {
namespace {

TEST(EasingTest, CurvesGiveTheirKnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // For example, OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, and InOutCubic at 0.25 is 4 *
    // 0.25^3 = 0.0625. The InOut curves are sampled on both sides of the middle where their two
    // halves use different formulas.
    const std::vector<Case> cases = {
        {Ease::Linear, 0.25f, 0.25f},         {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutQuad, 0.25f, 0.4375f},      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},        {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},   {Ease::InSine, 0.5f, 0.2928932f}, {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::InOutSine, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "ease " << int(c.ease) << " at " << c.t);
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-6f);
    }
}

TEST(EasingTest, EveryCurveRunsFromZeroToOneAndClampsOutside) {
    // Walks the enum by number, so it relies on Linear being first, InOutSine last and no gaps
    // between. A curve added after InOutSine is not covered until the bound is moved.
    for (int i = int(Ease::Linear); i <= int(Ease::InOutSine); ++i) {
        const Ease ease = Ease(i);
        SCOPED_TRACE(i);
        EXPECT_NEAR(Easing::Evaluate(ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Easing::Evaluate(ease, 1.0f), 1.0f, 1e-6f);
        EXPECT_NEAR(Easing::Evaluate(ease, -1.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Easing::Evaluate(ease, 2.0f), 1.0f, 1e-6f);
    }
}

}  // namespace
}  // namespace engine::testing
