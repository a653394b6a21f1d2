#pragma once

namespace engine {

enum class AnimatorConditionMode { BoolEquals, TriggerSet, FloatGreater, FloatLess, IntEquals };

// A test of one parameter, named by its index in the controller's parameter list.
struct AnimatorCondition {
    int parameter = 0;
    AnimatorConditionMode mode = AnimatorConditionMode::TriggerSet;
    bool boolValue = false;
    float threshold = 0.0f;
    int intValue = 0;
};

}  // namespace engine
