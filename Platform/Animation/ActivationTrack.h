#pragma once

#include <vector>

#include "Animation/CurveBinding.h"

namespace engine {

// Keeps an object active during its clips (their ends included) and inactive between them.
struct ActivationTrack {
    struct Clip {
        double start = 0.0;
        double end = 0.0;
    };

    CurveBinding binding;
    std::vector<Clip> clips;

    bool ActiveAt(double time) const {
        for (const Clip& c : clips) {
            if (time >= c.start && time <= c.end) return true;
        }
        return false;
    }
};

}  // namespace engine
