/*
 * Ties DoorBody's start and per-frame step to this class's static flags and detector 2, with no
 * dismissal step.
 */
#include "Scripts/Gameplay/Doors/Door2Manager.h"

#include "Core/GameObject.h"
#include "Scripts/Gameplay/Doors/CheckIfCloseDoorCollider2.h"

namespace game {

DoorBody::Flags Door2Manager::FlagSet() {
    // The order is lock, side, facing.
    return {DoorIsLocked, IsItEntringOrExiting, CheckIfCloseDoorCollider2::IsCloseToDoor};
}

void Door2Manager::Start() {
    // The null test tells StartDoor whether a detector exists; its flag is static and is read
    // without the instance.
    StartDoor(*this, FlagSet(), true, engine::GameObject::FindObjectOfType<CheckIfCloseDoorCollider2>(true) != nullptr);
}

void Door2Manager::Update() { StepDoor(FlagSet()); }

void Door2Manager::Describe(engine::TypeBuilder<Door2Manager>& t) { DescribeBody(t); }

ENGINE_REGISTER_TYPE(Door2Manager, engine::Behaviour);

}  // namespace game
