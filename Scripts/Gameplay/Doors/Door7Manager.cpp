/*
 * Runs the shared door template on this door's own flags, with `PickUpKEy2::hasKey2` as the extra
 * way to unlock it.
 */
#include "Scripts/Gameplay/Doors/Door7Manager.h"

#include "Core/GameObject.h"
#include "Scripts/Gameplay/Doors/CheckIfCloseDoorCollider7.h"
#include "Scripts/Gameplay/Keys/PickUpKEy2.h"

namespace game {

DoorBody::Flags Door7Manager::FlagSet() {
    return {DoorIsLocked, IsItEntringOrExiting, CheckIfCloseDoorCollider7::IsCloseToDoor};
}

void Door7Manager::Start() {
    StartDoor(*this, FlagSet(), true, engine::GameObject::FindObjectOfType<CheckIfCloseDoorCollider7>(true) != nullptr);
    // A static key flag left true from an earlier scene would clear the lock just set above on the
    // first `StepDoor`.
    PickUpKEy2::hasKey2 = false;
}

// Read by `StepDoor` each frame, whether or not the guest is close.
bool Door7Manager::UnlockedThisFrame() const { return PickUpKEy2::hasKey2; }

void Door7Manager::Update() { StepDoor(FlagSet()); }

void Door7Manager::Describe(engine::TypeBuilder<Door7Manager>& t) { DescribeBody(t); }

ENGINE_REGISTER_TYPE(Door7Manager, engine::Behaviour);

}  // namespace game
