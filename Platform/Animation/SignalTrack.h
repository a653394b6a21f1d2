#pragma once

#include <string>
#include <vector>

#include "Animation/AnimationEvent.h"

namespace engine {

// Markers in timeline seconds, each calling its method on the object at `path`.
struct SignalTrack {
    std::string path;
    std::vector<AnimationEvent> markers;
};

}  // namespace engine
