#pragma once

#include "Core/System.h"

namespace engine {

// Starts each frame's immediate-mode drawing afresh, just before the behaviours' OnGUI.
class GUISystem : public System {
public:
    void OnRender() override;
};

}  // namespace engine
