/*
 * A locked E raises the refusal through OnLockedE and ShowRefusal, DismissalStep takes it down on
 * Space, and OnDismissed then sets the bed's flag; SpamStoper2 carries the message's state between
 * them.
 */
#include "Scripts/Gameplay/Doors/Door1Manager2.h"

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Core/Routine.h"
#include "Scripts/Core/ScenePart.h"
#include "Scripts/Gameplay/Beds/Bed2.h"
#include "Scripts/Gameplay/Doors/CheckIfCloseDoorCollider1.h"
#include "Scripts/Gameplay/Doors/DoorWCManager.h"
#include "Scripts/Player/CharacterControler.h"

namespace game {

DoorBody::Flags Door1Manager2::FlagSet() {
    return {DoorIsLocked, IsItEntringOrExiting, CheckIfCloseDoorCollider1::IsCloseToDoor};
}

void Door1Manager2::Start() {
    StartDoor(*this, FlagSet(), true, engine::GameObject::FindObjectOfType<CheckIfCloseDoorCollider1>(true) != nullptr);
    // Static, so a value left by an earlier scene would otherwise still hold here.
    Bed2::NeedToGoToToilet = false;
    CheckMessageParts(*this);
    if (refusalLine.empty()) engine::Debug::LogWarning("Door '" + gameObject().name + "': refusalLine is empty");
}

void Door1Manager2::Update() {
    DismissalStep(*this);
    StepDoor(FlagSet());
}

void Door1Manager2::OnLockedE() {
    // With the counter at 1 or 2, an E sounds the lock without a second message.
    if (HasWCReson && SpamStoper2 == 0) ShowRefusal();
    StartSound(LockedDoorSound);
}

void Door1Manager2::ShowRefusal() {
    WorkIsDone = true;
    ScenePart::SetActive(Subtitle, true);
    ScenePart::SetActive(BrommTextGB, false);
    ScenePart::SetActive(PlayerTextGB, true);
    if (PlayerText) PlayerText->text = refusalLine;
    SpamStoper2 = 1;
    // With youCanSkip still down, Space 0.3 s after the line appears is ignored, and at 0.5 s it
    // dismisses.
    Invoke("YouCanSkip", 0.4f);
    CharacterControler::StopW = true;
    DoorWCManager::DoorIsLocked = false;
    StartCoroutine(wait());
}

void Door1Manager2::OnDismissed() { Bed2::NeedToGoToToilet = true; }

// Counts from the line's appearance, not its dismissal: Space at 1 s does not shorten the 5 s.
engine::Routine Door1Manager2::wait() {
    co_await engine::Seconds(5.0f);
    WorkIsDone = false;
}

void Door1Manager2::Describe(engine::TypeBuilder<Door1Manager2>& t) {
    DescribeDoorOne(t);
    t.Field("refusalLine", &Door1Manager2::refusalLine);
}

ENGINE_REGISTER_TYPE(Door1Manager2, engine::Behaviour);

}  // namespace game
