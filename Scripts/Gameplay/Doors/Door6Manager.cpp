/*
 * Runs the shared door template on this door's own flags, with `pictureFraim::HasKey` as the extra
 * way to unlock it.
 */
#include "Scripts/Gameplay/Doors/Door6Manager.h"

#include "Core/GameObject.h"
#include "Scripts/Gameplay/Doors/CheckIfCloseDoorCollider6.h"
#include "Scripts/Gameplay/Keys/pictureFraim.h"

namespace game {

DoorBody::Flags Door6Manager::FlagSet() {
    return {DoorIsLocked, IsItEntringOrExiting, CheckIfCloseDoorCollider6::IsCloseToDoor};
}

void Door6Manager::Start() {
    StartDoor(*this, FlagSet(), true, engine::GameObject::FindObjectOfType<CheckIfCloseDoorCollider6>(true) != nullptr);
    // The key flag is static; left true from an earlier scene, it would undo the lock on the first
    // `StepDoor`.
    pictureFraim::HasKey = false;
}

// `StepDoor` polls this each frame, before it tests the lock.
bool Door6Manager::UnlockedThisFrame() const { return pictureFraim::HasKey; }

void Door6Manager::Update() { StepDoor(FlagSet()); }

void Door6Manager::Describe(engine::TypeBuilder<Door6Manager>& t) { DescribeBody(t); }

ENGINE_REGISTER_TYPE(Door6Manager, engine::Behaviour);

}  // namespace game
