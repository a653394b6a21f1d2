#pragma once

#include "Core/Behaviour.h"

namespace game {

// The second jump-scare scene's way out: back to the fifth night 2 s after the start.
class ExitAfterJumpscare1 : public engine::Behaviour {
public:
    void Start() override;
    void Exit();

    static void Describe(engine::TypeBuilder<ExitAfterJumpscare1>& t);
};

}  // namespace game
