/*
 * Moves the object along z by speed units per second, whichever way it faces: speed 2 over 0.5 s
 * adds 1.
 */
#include "Scripts/Gameplay/Scares/BrommWalkForward.h"

#include "Core/Types.h"
#include "Time/Time.h"

namespace game {

void BrommWalkForward::Update() {
    engine::Vector3 p = transform().position();
    p.z += speed * engine::Time::deltaTime();
    transform().SetPosition(p);
}

void BrommWalkForward::Describe(engine::TypeBuilder<BrommWalkForward>& t) {
    t.Field("speed", &BrommWalkForward::speed);
}

ENGINE_REGISTER_TYPE(BrommWalkForward, engine::Behaviour);

}  // namespace game
