#pragma once

#include <string>
#include <vector>

#include "Animation/AnimationEvent.h"
#include "Animation/PropertyCurve.h"

namespace engine {

// A named state of a layer: `length` seconds of curves played at `speed`, once or looping, with
// events at normalised times (sorted by time).
struct AnimatorState {
    std::string name;
    double length = 1.0;
    double speed = 1.0;
    bool loop = false;
    std::vector<PropertyCurve> curves;
    std::vector<AnimationEvent> events;
};

}  // namespace engine
