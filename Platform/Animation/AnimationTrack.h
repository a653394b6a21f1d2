#pragma once

#include <vector>

#include "Animation/PropertyCurve.h"

namespace engine {

// Property curves keyed in timeline seconds.
struct AnimationTrack {
    std::vector<PropertyCurve> curves;
};

}  // namespace engine
