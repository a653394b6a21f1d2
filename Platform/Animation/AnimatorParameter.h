/*
 * A parameter's name, type and starting values; a trigger starts from defaultBool, just as a bool
 * does.
 */
#pragma once

#include <string>

namespace engine {

enum class AnimatorParameterType { Bool, Trigger, Float, Int };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultBool = false;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
};

}  // namespace engine
