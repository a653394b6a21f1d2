#pragma once

#include <memory>

#include "Services/HapticsBackend.h"
#include "Services/HeadlessHaptics.h"

namespace engine {

// The haptics service. Every boot starts with the headless backend; a device backend replaces it.
class Haptics {
public:
    static void Play(HapticType type);
    static void SetBackend(std::unique_ptr<HapticsBackend> backend);
    // The headless backend when it is the one in use, else null.
    static HeadlessHaptics* headless();
};

}  // namespace engine
