#pragma once

#include "Core/Behaviour.h"

namespace game {

// The quit button's target; its screen shows a free cursor.
class ExitGame : public engine::Behaviour {
public:
    void Start() override;
    void ExitGameFake();

    static void Describe(engine::TypeBuilder<ExitGame>& t);
};

}  // namespace game
