/*
 * Runs one door frame by frame from the static flags its class hands in. While the detector flag
 * is up, `StepDoor` shows the prompt and turns E into a locked sound or an opening. Once the flag
 * drops, `Rearm` closes the door and makes it usable again.
 */
#include "Scripts/Gameplay/Doors/DoorBody.h"

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Scripts/Player/UICanvasControllerInput.h"

namespace game {
namespace {

// A missing part is only logged; the helpers below skip unset references, so the door keeps
// running without it.
void Require(bool present, const engine::Behaviour& self, const std::string& part) {
    if (present) return;
    engine::Debug::LogWarning("Door '" + self.gameObject().name + "': " + part);
}

}  // namespace

void DoorBody::StartDoor(engine::Behaviour& self, const Flags& f, bool lockedAtStart, bool hasDetector) {
    // True means there is nothing to re-arm, so `Rearm` waits until the guest has been offered the
    // door.
    StopSpamer_E_sprit = true;
    f.DoorIsLocked = lockedAtStart;
    Require(bool(E_UiLocked), self, "E_UiLocked is not set");
    Require(bool(DoorAnimator), self, "DoorAnimator is not set");
    Require(bool(OpenDoorSound), self, "OpenDoorSound is not set");
    Require(bool(LockedDoorSound), self, "LockedDoorSound is not set");
    Require(hasDetector, self, "the scene holds no detector of its number, so it never offers itself");
}

void DoorBody::StepDoor(const Flags& f) {
    // Unlocking comes before the E test, so a key taken this frame already opens the door.
    if (IsAlwaysOpen || UnlockedThisFrame()) f.DoorIsLocked = false;
    if (!f.IsCloseToDoor) {
        OnCloseFlagFalse();
        if (!StopSpamer_E_sprit) Rearm();
        return;
    }
    // After an opening the prompt stays hidden and E does nothing until the guest has left and
    // come back.
    if (WorkIsDone) {
        SetPrompt(false);
        return;
    }
    StopSpamer_E_sprit = false;
    SetPrompt(true);
    if (!UICanvasControllerInput::KeyE()) return;
    if (f.DoorIsLocked) {
        OnLockedE();
        return;
    }
    Open(f);
}

void DoorBody::Open(const Flags& f) {
    WorkIsDone = true;
    StartSound(OpenDoorSound);
    const bool entering = f.IsItEntringOrExiting;
    engine::Debug::Log(entering ? "Entring" : "Exiting");
    SetDoorBool(entering ? "OpenTheDoor" : "IOpenTheDoor", true);
    OnOpened(entering);
}

void DoorBody::Rearm() {
    StopSpamer_E_sprit = true;
    SetPrompt(false);
    WorkIsDone = false;
    // Both bools are cleared because the side flag may have changed since the opening, as when the
    // guest walked through.
    SetDoorBool("OpenTheDoor", false);
    SetDoorBool("IOpenTheDoor", false);
}

void DoorBody::SetPrompt(bool shown) {
    if (E_UiLocked) E_UiLocked->SetBool("FadeIn", shown);
}

void DoorBody::SetDoorBool(const char* name, bool value) {
    if (DoorAnimator) DoorAnimator->SetBool(name, value);
}

void DoorBody::StartSound(const engine::Ref<engine::AudioSource>& source) {
    if (source) source->Play();
}

}  // namespace game
