#pragma once

#include <optional>
#include <vector>

#include "Animation/AnimatorCondition.h"

namespace engine {

// From one state (or from any state when `from` is kAnyState) to another, once every condition
// holds and, when there is one, the source state has reached its exit time.
struct AnimatorTransition {
    static constexpr int kAnyState = -1;

    int from = kAnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    std::optional<double> exitTime;
    // Seconds of the cross-fade; 0 switches at once.
    double duration = 0.0;
};

}  // namespace engine
