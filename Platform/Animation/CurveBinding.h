#pragma once

#include <string>

namespace engine {

enum class AnimatedProperty { Active, LocalPosition, LocalEulerAngles, LocalScale, Field };

// What a curve drives: a property of the object at `path` below the animated object ("" for the
// object itself), or a described field of one of its components.
struct CurveBinding {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Active;
    std::string component;
    std::string field;
    // Equal for two curves that drive the same thing; blends and layers match curves by it.
    std::string key;
};

}  // namespace engine
