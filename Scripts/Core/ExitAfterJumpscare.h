#pragma once

#include "Core/Behaviour.h"

namespace game {

// The first jump-scare scene's way out: a heavy haptic at the start, then back to the first
// night (or the fifth, when set) 3 s later.
class ExitAfterJumpscare : public engine::Behaviour {
public:
    bool IsNight5 = false;

    void Start() override;
    void Exit();

    static void Describe(engine::TypeBuilder<ExitAfterJumpscare>& t);
};

}  // namespace game
