#pragma once

#include "Core/Behaviour.h"
#include "Core/Ref.h"
#include "Core/Transform.h"
#include "Navigation/NavMeshAgent.h"

namespace game {

// Steers a navigation agent at the guest every frame.
class enemyFollow : public engine::Behaviour {
public:
    engine::Ref<engine::NavMeshAgent> Enemy;
    engine::Ref<engine::Transform> Player;

    void Start() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<enemyFollow>& t);
};

}  // namespace game
