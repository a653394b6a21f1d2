#pragma once

#include "Core/Behaviour.h"

namespace game {

// The logo step: brings the stored "ADS" objects into its scene, and on Play asks for the menu.
class LogoToMenu : public engine::Behaviour {
public:
    void Start() override;
    void Play();

    static void Describe(engine::TypeBuilder<LogoToMenu>& t);
};

}  // namespace game
