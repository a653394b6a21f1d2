/*
 * Maps progress to eased progress with one formula per curve; the quadratic and cubic in-out
 * curves share a helper.
 */
#include "Tween/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Two mirrored halves that meet at 0.5. With power 2, t = 0.25 gives 2 * 0.0625 = 0.125, and t =
// 0.75 gives 1 - 0.25 / 2 = 0.875.
float InOut(float t, float power) {
    if (t < 0.5f) return std::pow(2.0f, power - 1.0f) * std::pow(t, power);
    return 1.0f - std::pow(2.0f - 2.0f * t, power) / 2.0f;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    // NaN needs its own test because clamp would let it through; it counts as the start.
    t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
    constexpr float halfPi = std::numbers::pi_v<float> / 2.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return InOut(t, 2.0f);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return InOut(t, 3.0f);
        case Ease::InSine:
            return 1.0f - std::cos(t * halfPi);
        case Ease::OutSine:
            return std::sin(t * halfPi);
        case Ease::InOutSine:
            return (1.0f - std::cos(t * 2.0f * halfPi)) / 2.0f;
    }
    // Reached only by a value outside the enum, which is then eased linearly.
    return t;
}

}  // namespace engine
