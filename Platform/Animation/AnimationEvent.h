#pragma once

#include <string>

#include "Core/Value.h"

namespace engine {

class AssetReader;

// A call by name at a point of a state (normalised time) or of a timeline (seconds), made on
// every behaviour of the target object whose type describes the method.
struct AnimationEvent {
    double time = 0.0;
    std::string method;
    Value argument;

    // {"time": 1.0, "method": "sleep", "argument": 2}; the argument, when given, is a number
    // (whole or not) or a text.
    static AnimationEvent Read(const AssetReader& reader);
};

}  // namespace engine
