#pragma once

#include "Services/HapticType.h"

namespace engine {

// Where haptic requests end up: the device's haptics engine, or a recorder when headless.
class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual void Play(HapticType type) = 0;
};

}  // namespace engine
