#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Animation/AnimatorState.h"
#include "Animation/AnimatorTransition.h"

namespace engine {

// A state machine of its own; a later layer overrides what an earlier one drives.
struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;
    int defaultState = 0;
    // Transitions from any state come first, then those of each state, in file order.
    std::vector<AnimatorTransition> transitions;

    int FindState(std::string_view stateName) const {
        for (size_t i = 0; i < states.size(); ++i) {
            if (states[i].name == stateName) return int(i);
        }
        return -1;
    }
};

}  // namespace engine
