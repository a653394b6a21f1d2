/*
 * Checks the colour a gradient gives at a point for several angles and offsets. Each Shade
 * supplies the settings, a point and the expected fraction, and one test body runs them all. The
 * end colours are pure red and pure blue, so the blue channel is the fraction itself and red is
 * one minus it.
 */
#include <gtest/gtest.h>

#include "UI/UIGradient.h"
#include "UITest.h"

namespace engine::testing {
namespace {

struct Shade {
    const char* name;
    float angle;
    Vector2 offset;
    Vector2 point;
    // How far from color1 (0) to color2 (1).
    float expected;
};

class UIGradientTest : public UITest, public ::testing::WithParamInterface<Shade> {};

TEST_P(UIGradientTest, TheColourFollowsTheAngleAndSlidesWithTheOffset) {
    const Shade& s = GetParam();
    auto* gradient = MakeBox("Box", MakeCanvas().transform()).AddComponent<UIGradient>();
    gradient->color1 = {1, 0, 0, 1};
    gradient->color2 = {0, 0, 1, 1};
    gradient->angle = s.angle;
    gradient->offset = s.offset;
    const Color c = gradient->Evaluate(s.point);
    EXPECT_NEAR(c.b, s.expected, 1e-5f);
    EXPECT_NEAR(c.r, 1.0f - s.expected, 1e-5f);
}

// At angle 0 the offset's x is subtracted from the point's x: 0 - (-0.5) gives 0.5, while 0.75 -
// (-0.5) gives 1.25 and is clamped to 1.
INSTANTIATE_TEST_SUITE_P(
    Shades, UIGradientTest,
    ::testing::Values(Shade{"LeftEdge", 0, {0, 0}, {0, 0.5f}, 0}, Shade{"Centre", 0, {0, 0}, {0.5f, 0.9f}, 0.5f},
                      Shade{"RightEdge", 0, {0, 0}, {1, 0.5f}, 1}, Shade{"UpwardsTop", 90, {0, 0}, {0.2f, 1}, 1},
                      Shade{"ReversedLeftEdge", 180, {0, 0}, {0, 0.5f}, 1},
                      Shade{"OffsetMovesTheMiddleLeft", 0, {-0.5f, 0}, {0, 0.5f}, 0.5f},
                      Shade{"OffsetClampsPastTheEnd", 0, {-0.5f, 0}, {0.75f, 0.5f}, 1},
                      Shade{"OffsetAcrossTheAxisChangesNothing", 0, {0, -1}, {0.25f, 0.5f}, 0.25f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::testing
