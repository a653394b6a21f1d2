#pragma once

#include "Core/Behaviour.h"
#include "Core/Routine.h"

namespace game {

// The first scene's step: sets the frame-rate target and moves on to the main menu.
class SwitchScene : public engine::Behaviour {
public:
    void Start() override;

private:
    engine::Routine Begin();
};

}  // namespace game
