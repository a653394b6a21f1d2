/*
 * Ties DoorBody to this class's own static flags and to detector 3, with StepDoor run on every
 * Update and no reaction of its own to an opening.
 */
#include "Scripts/Gameplay/Doors/Door3Manager2.h"

#include "Core/GameObject.h"
#include "Scripts/Gameplay/Doors/CheckIfCloseDoorCollider3.h"

namespace game {

DoorBody::Flags Door3Manager2::FlagSet() {
    return {DoorIsLocked, IsItEntringOrExiting, CheckIfCloseDoorCollider3::IsCloseToDoor};
}

void Door3Manager2::Start() {
    // Passes false where the doors that start locked pass true.
    StartDoor(*this, FlagSet(), false,
              engine::GameObject::FindObjectOfType<CheckIfCloseDoorCollider3>(true) != nullptr);
}

void Door3Manager2::Update() { StepDoor(FlagSet()); }

void Door3Manager2::Describe(engine::TypeBuilder<Door3Manager2>& t) { DescribeBody(t); }

ENGINE_REGISTER_TYPE(Door3Manager2, engine::Behaviour);

}  // namespace game
