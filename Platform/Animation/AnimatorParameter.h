#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class AnimatorParameterType { Bool, Trigger, Float, Int };

// A parameter's id: its name hashed (32-bit FNV-1a), so that code setting a parameter every frame
// looks it up by a number it hashed once. A controller's parameters have distinct ids.
constexpr int ParameterId(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (const char c : name) hash = (hash ^ uint8_t(c)) * 16777619u;
    return int(hash);
}

struct AnimatorParameter {
    std::string name;
    int id = 0;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultBool = false;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
};

}  // namespace engine
