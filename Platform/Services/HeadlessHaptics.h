#pragma once

#include <vector>

#include "Services/HapticsBackend.h"

namespace engine {

// Plays nothing and keeps every request, in order, for tests and tools.
class HeadlessHaptics final : public HapticsBackend {
public:
    void Play(HapticType type) override;
    const std::vector<HapticType>& requests() const { return requests_; }

private:
    std::vector<HapticType> requests_;
};

}  // namespace engine
