/*
 * Lets the guest take a knife inside a trigger volume and swaps the wall model for the one in
 * hand. A take needs E, isInside, canTakeKnife and no knife already held. Its event reaches
 * BroomPickUpManager::PutBroomBack, and taking the broom comes back through PutKnifeBack, so one
 * object replaces the other.
 */
#include "Scripts/Gameplay/Tasks/KnifeMission.h"

#include <string>

#include "Core/Log.h"
#include "Core/Types.h"
#include "Physics/Collider.h"
#include "Scripts/Core/ScenePart.h"
#include "Scripts/Core/VibrationsManager.h"
#include "Scripts/Player/UICanvasControllerInput.h"

namespace game {
// Runs ahead of Start, which already tests source for its warning.
void KnifeMission::Awake() { source = gameObject().GetComponent<engine::AudioSource>(); }

void KnifeMission::Start() {
    const std::string who = "Knife '" + gameObject().name + "'";
    if (!source) engine::Debug::LogWarning(who + " has no audio source; the knife is taken silently");
    if (!m_PickUp) engine::Debug::LogWarning(who + ": m_PickUp is not set; the knife is taken silently");
    if (!m_InteractButtonAnimator) engine::Debug::LogWarning(who + ": m_InteractButtonAnimator is not set");
    if (!m_PlayerKnife) engine::Debug::LogWarning(who + ": m_PlayerKnife is not set");
    if (!wallKnife) engine::Debug::LogWarning(who + ": wallKnife is not set");
    ScenePart::SetActive(m_PlayerKnife, playerHasKnife);
    if (playerHasKnife) ScenePart::SetActive(wallKnife, false);
}

void KnifeMission::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    // Recorded before the early return, so a guest who comes in with the knife and loses it there
    // through PutKnifeBack can take it again without leaving.
    isInside = true;
    if (playerHasKnife) return;
    canTakeKnife = true;
    SetPrompt(true);
}

void KnifeMission::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    isInside = false;
    SetPrompt(false);
    canTakeKnife = false;
}

// The prompt stays up after the take; it goes when the guest leaves the volume.
void KnifeMission::Update() {
    if (!UICanvasControllerInput::KeyE() || !canTakeKnife || playerHasKnife || !isInside) return;
    onKnifePickedUp.Invoke();
    if (VibrationsManager::Instance) VibrationsManager::Instance->Play("Medium");
    canTakeKnife = false;
    playerHasKnife = true;
    if (source && m_PickUp) source->PlayOneShot(m_PickUp);
    ScenePart::SetActive(m_PlayerKnife, true);
    ScenePart::SetActive(wallKnife, false);
}

void KnifeMission::PutKnifeBack() {
    // Set wherever the guest stands; away from the volume the isInside test in Update still
    // refuses E.
    canTakeKnife = true;
    playerHasKnife = false;
    ScenePart::SetActive(m_PlayerKnife, false);
    ScenePart::SetActive(wallKnife, true);
}

void KnifeMission::SetPrompt(bool shown) {
    if (m_InteractButtonAnimator) m_InteractButtonAnimator->SetBool("FadeIn", shown);
}

// Drops the listener that the broom spot adds in its Start.
void KnifeMission::OnDestroy() { onKnifePickedUp.RemoveAllListeners(); }

void KnifeMission::Describe(engine::TypeBuilder<KnifeMission>& t) {
    t.Field("m_PickUp", &KnifeMission::m_PickUp);
    t.Field("m_InteractButtonAnimator", &KnifeMission::m_InteractButtonAnimator);
    t.Field("m_PlayerKnife", &KnifeMission::m_PlayerKnife);
    t.Field("wallKnife", &KnifeMission::wallKnife);
    t.Field("onKnifePickedUp", &KnifeMission::onKnifePickedUp);
    t.Method("PutKnifeBack", &KnifeMission::PutKnifeBack);
}

ENGINE_REGISTER_TYPE(KnifeMission, engine::Behaviour);

}  // namespace game
