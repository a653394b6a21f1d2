/*
 * Drives DoorOneBody with this class's own static flags and the facing flag of detector 1. Start
 * lowers Bed2::NeedToGoToToilet, and an E on the locked door can raise it.
 */
#include "Scripts/Gameplay/Doors/Door1Manager3.h"

#include "Core/GameObject.h"
#include "Scripts/Gameplay/Beds/Bed2.h"
#include "Scripts/Gameplay/Doors/CheckIfCloseDoorCollider1.h"

namespace game {

DoorBody::Flags Door1Manager3::FlagSet() {
    return {DoorIsLocked, IsItEntringOrExiting, CheckIfCloseDoorCollider1::IsCloseToDoor};
}

void Door1Manager3::Start() {
    StartDoor(*this, FlagSet(), true, engine::GameObject::FindObjectOfType<CheckIfCloseDoorCollider1>(true) != nullptr);
    Bed2::NeedToGoToToilet = false;
}

void Door1Manager3::Update() {
    DismissalStep(*this);
    StepDoor(FlagSet());
}

void Door1Manager3::OnLockedE() {
    // The request is raised at once, with no line to dismiss first; the sound plays with or
    // without a toilet reason.
    if (HasWCReson) Bed2::NeedToGoToToilet = true;
    StartSound(LockedDoorSound);
}

void Door1Manager3::Describe(engine::TypeBuilder<Door1Manager3>& t) { DescribeDoorOne(t); }

ENGINE_REGISTER_TYPE(Door1Manager3, engine::Behaviour);

}  // namespace game
