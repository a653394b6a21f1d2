/*
 * Drives the shared DoorOneBody with this class's static lock and side flags and the facing flag
 * of detector 1. Start hands them to StartDoor; each Update takes the dismissal step first and the
 * door step after it.
 */
#include "Scripts/Gameplay/Doors/Door1Manager.h"

#include "Core/GameObject.h"
#include "Scripts/Gameplay/Doors/CheckIfCloseDoorCollider1.h"

namespace game {

DoorBody::Flags Door1Manager::FlagSet() {
    return {DoorIsLocked, IsItEntringOrExiting, CheckIfCloseDoorCollider1::IsCloseToDoor};
}

void Door1Manager::Start() {
    StartDoor(*this, FlagSet(), true, engine::GameObject::FindObjectOfType<CheckIfCloseDoorCollider1>(true) != nullptr);
}

void Door1Manager::Update() {
    DismissalStep(*this);
    StepDoor(FlagSet());
}

void Door1Manager::Describe(engine::TypeBuilder<Door1Manager>& t) { DescribeDoorOne(t); }

ENGINE_REGISTER_TYPE(Door1Manager, engine::Behaviour);

}  // namespace game
