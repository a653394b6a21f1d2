#pragma once

#include "Core/Behaviour.h"

namespace game {

// The older title screen: any key or touch leaves it for "StartAnimation", once, without the
// scene loader.
class MainMenuUi : public engine::Behaviour {
public:
    void Update() override;

    static void Describe(engine::TypeBuilder<MainMenuUi>& t);

private:
    bool _once = false;
};

}  // namespace game
