#pragma once

#include "Core/Behaviour.h"
#include "Core/Statics.h"

namespace game {

// Holds the two settings that the pause menu loads and other objects read.
class IntensityValue : public engine::Behaviour {
public:
    // Degrees of view turn per unit of look-pad movement; 0.2 to 0.6 once a pause menu has
    // loaded the stored sensitivity.
    static inline engine::Static<float> MouseSens{1.0f};
    // The post-processing switch as last read or set.
    static inline engine::Static<bool> PostProcessing{true};
};

}  // namespace game
