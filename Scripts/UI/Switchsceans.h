#pragma once

#include "Core/Behaviour.h"

namespace game {

// A plain button's target: loads "FirstNight" directly.
class Switchsceans : public engine::Behaviour {
public:
    void StartFirstNight();

    static void Describe(engine::TypeBuilder<Switchsceans>& t);
};

}  // namespace game
