/*
 * Connects the shared door template to this door's static flags and detector, and uses the opening
 * hook to move the outline hint on.
 */
#include "Scripts/Gameplay/Doors/Door5Manager.h"

#include "Core/GameObject.h"
#include "Scripts/Gameplay/Doors/CheckIfCloseDoorCollider5.h"
#include "Scripts/Gameplay/OutlinedObjects.h"

namespace game {

DoorBody::Flags Door5Manager::FlagSet() {
    return {DoorIsLocked, IsItEntringOrExiting, CheckIfCloseDoorCollider5::IsCloseToDoor};
}

void Door5Manager::Start() {
    StartDoor(*this, FlagSet(), true, engine::GameObject::FindObjectOfType<CheckIfCloseDoorCollider5>(true) != nullptr);
    // The flag is static and outlives this object, so a value left from an earlier scene would
    // keep the bed's outline off.
    activatedBedOnce = false;
}

void Door5Manager::Update() { StepDoor(FlagSet()); }

void Door5Manager::OnOpened(bool) {
    if (roomDoorOutline) roomDoorOutline->SetOutlineActive(false);
    // The door's outline goes off at each opening, but later openings stop here.
    if (activatedBedOnce) return;
    activatedBedOnce = true;
    if (bedOutline) bedOutline->SetOutlineActive(true);
}

void Door5Manager::Describe(engine::TypeBuilder<Door5Manager>& t) {
    DescribeBody(t);
    t.Field("roomDoorOutline", &Door5Manager::roomDoorOutline);
    t.Field("bedOutline", &Door5Manager::bedOutline);
}

ENGINE_REGISTER_TYPE(Door5Manager, engine::Behaviour);

}  // namespace game
