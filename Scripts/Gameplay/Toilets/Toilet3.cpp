/*
 * Handles a toilet whose use has no duration: one E plays the sound, unlocks the door and lets the
 * bed accept the player in the same frame. Entering the volume sets `IsInside`, which Update
 * requires, and leaving clears `IsDone` for another use. It writes the same Door1Manager2 and Bed2
 * flags as Toilet2.
 */
#include "Scripts/Gameplay/Toilets/Toilet3.h"

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Core/Types.h"
#include "Physics/Collider.h"
#include "Scripts/Gameplay/Beds/Bed2.h"
#include "Scripts/Gameplay/Conversations/ConverationHandler.h"
#include "Scripts/Gameplay/Doors/Door1Manager2.h"
#include "Scripts/Player/UICanvasControllerInput.h"

namespace game {

void Toilet3::Start() {
    if (!ToiletSound) engine::Debug::LogWarning("Toilet '" + gameObject().name + "': ToiletSound is not set");
    if (!E_UiLocked) engine::Debug::LogWarning("Toilet '" + gameObject().name + "': E_UiLocked is not set");
    // YouCanClean clears this static when the player enters its volume, so each scene start has to
    // set it again.
    DoIHavePic = true;
    Bed2::CanSleep = false;
}

void Toilet3::OnTriggerEnter(engine::Collider& other) {
    // `DoIHavePic` is tested only on entry; clearing it while the player is already inside does
    // not stop the press in Update.
    if (!other.CompareTag("Player") || IsInside || IsDone || !DoIHavePic) return;
    SetPrompt(true);
    IsInside = true;
}

void Toilet3::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    IsInside = false;
    SetPrompt(false);
    IsDone = false;
}

void Toilet3::Update() {
    if (!UICanvasControllerInput::KeyE() || !IsInside || IsDone) return;
    if (ToiletSound) ToiletSound->Play();
    SetPrompt(false);
    Door1Manager2::DoorIsLocked = false;
    ConverationHandler::noInteraction = true;
    Bed2::CanSleep = true;
    Bed2::NeedToGoToToilet = false;
    IsDone = true;
}

void Toilet3::SetPrompt(bool shown) {
    if (E_UiLocked) E_UiLocked->SetBool("FadeIn", shown);
}

void Toilet3::Describe(engine::TypeBuilder<Toilet3>& t) {
    t.Field("ToiletSound", &Toilet3::ToiletSound);
    t.Field("E_UiLocked", &Toilet3::E_UiLocked);
    t.Field("IsInside", &Toilet3::IsInside);
    t.Field("IsDone", &Toilet3::IsDone);
}

ENGINE_REGISTER_TYPE(Toilet3, engine::Behaviour);

}  // namespace game
