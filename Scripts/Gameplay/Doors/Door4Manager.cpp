/*
 * Ties DoorBody to this class's static lock and side flags and to the facing flag of detector 4.
 * Start passes true, as the other doors locked at start do, and Update runs StepDoor.
 */
#include "Scripts/Gameplay/Doors/Door4Manager.h"

#include "Core/GameObject.h"
#include "Scripts/Gameplay/Doors/CheckIfCloseDoorCollider4.h"

namespace game {

DoorBody::Flags Door4Manager::FlagSet() {
    return {DoorIsLocked, IsItEntringOrExiting, CheckIfCloseDoorCollider4::IsCloseToDoor};
}

void Door4Manager::Start() {
    StartDoor(*this, FlagSet(), true, engine::GameObject::FindObjectOfType<CheckIfCloseDoorCollider4>(true) != nullptr);
}

void Door4Manager::Update() { StepDoor(FlagSet()); }

void Door4Manager::Describe(engine::TypeBuilder<Door4Manager>& t) { DescribeBody(t); }

ENGINE_REGISTER_TYPE(Door4Manager, engine::Behaviour);

}  // namespace game
