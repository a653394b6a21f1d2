#include "Scripts/UI/UI_Button.h"

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Core/Types.h"
#include "Scripts/Core/AudioManager.h"
#include "Scripts/Core/VibrationsManager.h"
#include "Tween/Tween.h"

namespace game {

void UI_Button::Awake() {
    button = GetComponent<engine::Button>();
    canvasGroup = GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject().AddComponent<engine::CanvasGroup>();
    originalScale = transform().localScale();
    if (!button) engine::Debug::LogWarning("UI_Button: \"" + gameObject().name + "\" has no button; it never clicks");
}

bool UI_Button::interactable() const {
    return canvasGroup && button && canvasGroup->interactable && button->interactable;
}

void UI_Button::SetInteractable(bool b) {
    if (button) button->interactable = b;
    if (!canvasGroup) return;
    canvasGroup->interactable = b;
    canvasGroup->alpha = b ? 1.0f : 0.6f;
}

void UI_Button::ScaleTo(const engine::Vector3& scale) { engine::Tween::Scale(transform(), scale, m_PressDuration); }

void UI_Button::OnPointerDown(const engine::PointerEventData&) {
    pointerUp = false;
    if (!interactable()) return;
    ScaleTo(engine::Vector3(m_PressScale));
    if (!VibrationsManager::Instance) {
        engine::Debug::LogWarning("UI_Button: no haptic service for the press of \"" + gameObject().name + "\"");
        return;
    }
    VibrationsManager::Instance->Play("Selection");
}

void UI_Button::OnPointerUp(const engine::PointerEventData&) {
    pointerUp = true;
    if (!interactable()) return;
    if (m_ActiveClip && AudioManager::Instance) {
        AudioManager::Instance->PlayOneShot(AudioManager::AudioSourceType::UI, m_ActiveClip);
    }
    ScaleTo(originalScale);
    onClick.Invoke();
}

// While the pointer is held, leaving changes nothing; after a release a scale left over from the
// press goes back.
void UI_Button::OnPointerExit(const engine::PointerEventData&) {
    if (!pointerUp) return;
    const engine::Vector3 offset = transform().localScale() - originalScale;
    if (glm::dot(offset, offset) < 1e-10f) return;
    engine::Debug::Log("Restoring Scale !!! " + gameObject().name + " ");
    ScaleTo(originalScale);
}

void UI_Button::Describe(engine::TypeBuilder<UI_Button>& t) {
    t.Field("m_PressScale", &UI_Button::m_PressScale);
    t.Field("m_PressDuration", &UI_Button::m_PressDuration);
    t.Field("m_ActiveClip", &UI_Button::m_ActiveClip);
}

ENGINE_REGISTER_TYPE(UI_Button, engine::Behaviour);

}  // namespace game
