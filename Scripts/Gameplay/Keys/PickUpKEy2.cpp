/*
 * Gives the player the second key when E is reported inside the volume. The trigger callbacks
 * maintain IsInside and the prompt, Update performs the pickup, and the result goes out through
 * the static hasKey2.
 */
#include "Scripts/Gameplay/Keys/PickUpKEy2.h"

#include <string>

#include "Core/Log.h"
#include "Core/Types.h"
#include "Physics/Collider.h"
#include "Scripts/Player/UICanvasControllerInput.h"

namespace game {

void PickUpKEy2::Start() {
    const std::string who = "Second key '" + gameObject().name + "'";
    if (!Key) engine::Debug::LogWarning(who + ": Key is not set; the key is taken without showing");
    if (!KeySound) engine::Debug::LogWarning(who + ": KeySound is not set; the key is taken silently");
    if (!E_UiLocked) engine::Debug::LogWarning(who + ": E_UiLocked is not set; no prompt shows");
}

void PickUpKEy2::OnTriggerEnter(engine::Collider& other) {
    // IsDone is tested here as well, so an entry after the pickup shows no prompt.
    if (!other.CompareTag("Player") || IsInside || IsDone) return;
    SetPrompt(true);
    IsInside = true;
}

void PickUpKEy2::OnTriggerExit(engine::Collider& other) {
    // IsDone is not tested on the way out, because the prompt still showing after a pickup has to
    // fade here.
    if (!other.CompareTag("Player")) return;
    IsInside = false;
    SetPrompt(false);
}

void PickUpKEy2::Update() {
    if (!UICanvasControllerInput::KeyE() || !IsInside || IsDone) return;
    // Already holding the key only logs a warning; the pickup goes on and hasKey2 stays true.
    if (hasKey2) engine::Debug::LogWarning("Second key '" + gameObject().name + "': the guest already holds key 2");
    if (Key) Key->SetActive(false);
    IsDone = true;
    if (KeySound) KeySound->Play();
    hasKey2 = true;
}

void PickUpKEy2::SetPrompt(bool shown) {
    if (E_UiLocked) E_UiLocked->SetBool("FadeIn", shown);
}

void PickUpKEy2::Describe(engine::TypeBuilder<PickUpKEy2>& t) {
    t.Field("IsInside", &PickUpKEy2::IsInside);
    t.Field("IsDone", &PickUpKEy2::IsDone);
    t.Field("E_UiLocked", &PickUpKEy2::E_UiLocked);
    t.Field("KeySound", &PickUpKEy2::KeySound);
    t.Field("Key", &PickUpKEy2::Key);
}

ENGINE_REGISTER_TYPE(PickUpKEy2, engine::Behaviour);

}  // namespace game
