/*
 * Runs a timed cleaning: an E inside the volume starts it, and a delayed call to FinishCleaning
 * ends it. Between the two, static flags of other classes hold the player still and the WC door
 * locked, so each flag set in Update needs its counterpart in FinishCleaning. `IsInside` and
 * `IsDone` limit the spot to one start per visit. Entering the volume also switches off the prompt
 * of Toilet3 through `DoIHavePic`.
 */
#include "Scripts/Gameplay/Tasks/YouCanClean.h"

#include <string>

#include "Core/Log.h"
#include "Core/Types.h"
#include "Physics/Collider.h"
#include "Scripts/Gameplay/Conversations/ConverationHandler.h"
#include "Scripts/Gameplay/Doors/DoorWCManager.h"
#include "Scripts/Gameplay/Tasks/BroomPickUpManager.h"
#include "Scripts/Gameplay/Toilets/Toilet3.h"
#include "Scripts/Player/CharacterControler.h"
#include "Scripts/Player/UICanvasControllerInput.h"

namespace game {

void YouCanClean::Start() {
    const std::string who = "Cleaning spot '" + gameObject().name + "'";
    if (!E_UiLocked) engine::Debug::LogWarning(who + ": E_UiLocked is not set; no prompt shows");
    if (!Bromm) engine::Debug::LogWarning(who + ": Bromm is not set; the host stays when the cleaning ends");
    if (!KeyPickuper) engine::Debug::LogWarning(who + ": KeyPickuper is not set; no key shows when the cleaning ends");
    IsInside = false;
    IsCleaning = false;
    // The key stays hidden from here until FinishCleaning shows it.
    if (KeyPickuper) KeyPickuper->SetActive(false);
}

void YouCanClean::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player") || IsInside || IsDone) return;
    engine::Debug::Log("Debugging");
    // Toilet3 tests this flag when the player enters its volume, so from now on it refuses new
    // entries until its own Start sets the flag again.
    Toilet3::DoIHavePic = false;
    SetPrompt(true);
    IsInside = true;
}

void YouCanClean::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    IsInside = false;
    SetPrompt(false);
    IsDone = false;
}

// The spot does not ask for the broom: the guest may sweep without it.
void YouCanClean::Update() {
    if (!UICanvasControllerInput::KeyE() || !IsInside || IsDone) return;
    CharacterControler::StopW = true;
    IsCleaning = true;
    DoorWCManager::DoorIsLocked = true;
    SetPrompt(false);
    IsDone = true;
    // Raised after the flags are set, so listeners already find the walker stopped, the door
    // locked and `IsCleaning` true.
    onCleanUpDone.Invoke();
    Invoke("FinishCleaning", kCleaningSeconds);
}

void YouCanClean::FinishCleaning() {
    CharacterControler::StopW = false;
    // Set a second time because OnTriggerExit clears it if the guest left the volume during the 4
    // s.
    IsDone = true;
    IsCleaning = false;
    DoorWCManager::DoorIsLocked = false;
    ConverationHandler::noInteraction = true;
    if (Bromm) Bromm->SetActive(false);
    IsDoneCleaning = true;
    BroomPickUpManager::IsDone = false;
    if (KeyPickuper) KeyPickuper->SetActive(true);
}

void YouCanClean::SetPrompt(bool shown) {
    if (E_UiLocked) E_UiLocked->SetBool("FadeIn", shown);
}

void YouCanClean::OnDestroy() { onCleanUpDone.RemoveAllListeners(); }

void YouCanClean::Describe(engine::TypeBuilder<YouCanClean>& t) {
    t.Field("E_UiLocked", &YouCanClean::E_UiLocked);
    t.Field("IsInside", &YouCanClean::IsInside);
    t.Field("IsDone", &YouCanClean::IsDone);
    t.Field("Bromm", &YouCanClean::Bromm);
    t.Field("KeyPickuper", &YouCanClean::KeyPickuper);
    t.Field("onCleanUpDone", &YouCanClean::onCleanUpDone);
    // Update passes this same name to Invoke as a string, so a rename has to cover both places.
    t.Method("FinishCleaning", &YouCanClean::FinishCleaning);
}

ENGINE_REGISTER_TYPE(YouCanClean, engine::Behaviour);

}  // namespace game
