/*
 * Plays a sound when E is pressed inside a trigger volume: the trigger callbacks set IsInside and
 * the prompt, and Update reads the flag.
 */
#include "Scripts/Gameplay/Exits/JustLocked.h"

#include "Core/Types.h"
#include "Physics/Collider.h"
#include "Scripts/Core/ScenePart.h"
#include "Scripts/Player/UICanvasControllerInput.h"

namespace game {

void JustLocked::Start() {
    ScenePart::Check(*this, "JustLocked", "LockSound", bool(LockSound));
    ScenePart::Check(*this, "JustLocked", "E_UiLocked", bool(E_UiLocked));
}

void JustLocked::OnTriggerEnter(engine::Collider& other) {
    // Entering again while IsInside is set leaves the prompt as it is.
    if (!other.CompareTag("Player") || IsInside) return;
    ScenePart::SetBool(E_UiLocked, "FadeIn", true);
    IsInside = true;
}

void JustLocked::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    IsInside = false;
    ScenePart::SetBool(E_UiLocked, "FadeIn", false);
}

void JustLocked::Update() {
    // Nothing records an earlier press, so the sound can be started again for as long as the guest
    // stays inside.
    if (UICanvasControllerInput::KeyE() && IsInside) ScenePart::Play(LockSound);
}

void JustLocked::Describe(engine::TypeBuilder<JustLocked>& t) {
    t.Field("LockSound", &JustLocked::LockSound);
    t.Field("IsInside", &JustLocked::IsInside);
    t.Field("E_UiLocked", &JustLocked::E_UiLocked);
}

ENGINE_REGISTER_TYPE(JustLocked, engine::Behaviour);

}  // namespace game
