#pragma once

#include "Core/System.h"

namespace engine {

// Completes the analytics SDK's readiness checks once a frame.
class AnalyticsSystem : public System {
public:
    void OnAfterRoutines() override;
};

}  // namespace engine
