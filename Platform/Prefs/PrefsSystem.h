#pragma once

#include "Core/System.h"

namespace engine {

// Sees that the preference store's saves reach the disk before the platform may end the
// process: when the application goes to the background and when the engine shuts down.
class PrefsSystem : public System {
public:
    ~PrefsSystem() override;
    void OnApplicationPause(bool paused) override;
};

}  // namespace engine
