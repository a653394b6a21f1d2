#pragma once

#include "Core/System.h"

namespace engine {

// Runs the ad SDK's timers once a frame, after routines and the work posted to the main thread.
class AdSdkSystem : public System {
public:
    void OnAfterRoutines() override;
};

}  // namespace engine
