#pragma once

#include "Core/Behaviour.h"

namespace game {

// The catch volume on the chase's running host: the guest inside it is caught, and the chase
// walker plays its jump scare.
class IfBrommCatchsYou : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<IfBrommCatchsYou>& t);
};

}  // namespace game
