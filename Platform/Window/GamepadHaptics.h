#pragma once

#include "Services/HapticsBackend.h"

namespace engine {

class DeviceInput;

// Haptic patterns as rumble of the open game controller; nothing without one.
class GamepadHaptics : public HapticsBackend {
public:
    struct Rumble {
        float low = 0.0f;
        float high = 0.0f;
        int milliseconds = 0;
    };

    explicit GamepadHaptics(const DeviceInput& devices) : devices_(devices) {}

    static Rumble For(HapticType type);
    void Play(HapticType type) override;

private:
    // The window that owns the devices takes this backend away before it closes.
    const DeviceInput& devices_;
};

}  // namespace engine
