/*
 * Turns the on-screen controls' events into static input state that gameplay reads through the
 * class's getters. Held values such as movement and sprint stay until the next event, while key
 * pulses and the look delta last one frame. LateUpdate ends that frame: it hands a pause press to
 * the pause manager, then clears the pulses. Enabling a component also makes it the target of
 * TryShow and PauseButton.
 */
#include "Scripts/Player/UICanvasControllerInput.h"

#include "Core/Log.h"
#include "Core/Types.h"
#include "Prefs/PlayerPrefs.h"
#include "Scenes/SceneManager.h"
#include "Scripts/UI/pauseManager.h"

namespace game {

using engine::Vector2;

// LateUpdate does not clear this, so a held stick needs no repeated events, and movement stops
// only when a zero vector is sent.
void UICanvasControllerInput::VirtualMoveInput(Vector2 virtualMoveDirection) { moveDirection_ = virtualMoveDirection; }

void UICanvasControllerInput::VirtualLookInput(Vector2 virtualLookDirection) { lookDirection_ = virtualLookDirection; }

void UICanvasControllerInput::VirtualSprintInput(bool virtualSprintState) { _sprintState = virtualSprintState; }

void UICanvasControllerInput::VirtualInteractInput() { _intercateSpace = true; }

// Raises the same pulse as VirtualInteractInput, so KeySpace cannot tell the two apart.
void UICanvasControllerInput::VirtualInteractSpaceInput() { _intercateSpace = true; }

void UICanvasControllerInput::VirtualInteractEInput() { _intercateE = true; }

void UICanvasControllerInput::OpenSetting() { _pause = true; }

void UICanvasControllerInput::VirtualJumpInput(bool virtualJumpState) { jumpInput_ = virtualJumpState; }

void UICanvasControllerInput::VirtualCrowlInput(bool virtualCrowlState) { crowlState_ = virtualCrowlState; }

void UICanvasControllerInput::VirtualDragInput(bool virtualDragState) { dragState_ = virtualDragState; }

void UICanvasControllerInput::VirtualInvitoryUseFLashLight() {}

void UICanvasControllerInput::TryShow(bool show) {
    if (!uICanvas) return;
    uICanvas->root->SetActive(show);
}

engine::Ref<engine::GameObject> UICanvasControllerInput::PauseButton() {
    if (!uICanvas) return {};
    return uICanvas->pauseButton;
}

void UICanvasControllerInput::OnEnable() {
    // The component enabled last replaces any earlier one.
    uICanvas = this;
    // Records the active scene's name and saves it at once, so the value does not depend on a
    // later save.
    engine::PlayerPrefs::SetString("lastScenePlayer", engine::SceneManager::GetActiveScene().name());
    engine::PlayerPrefs::Save();
}

// Runs also while the time scale is 0, so a second pause press resumes.
void UICanvasControllerInput::LateUpdate() {
    lookDirection_ = Vector2(0.0f);
    // Must come before the clearing below, because Pause also reads the on-screen pulse; cleared
    // first, only the Escape key would still pause.
    if (Pause()) HandOverPause();
    _pause = false;
    _intercateSpace = false;
    _intercateE = false;
}

void UICanvasControllerInput::HandOverPause() {
    // The caller clears the pulse even on this path, so a dropped press is not retried in the next
    // frame.
    if (!pauseManager) {
        engine::Debug::LogError("UICanvasControllerInput on '" + gameObject().name +
                                "' has no pauseManager: the pause press is dropped");
        return;
    }
    pauseManager->UpdatePause();
}

void UICanvasControllerInput::Describe(engine::TypeBuilder<UICanvasControllerInput>& t) {
    using Self = UICanvasControllerInput;
    t.Field("root", &Self::root);
    t.Field("pauseManager", &Self::pauseManager);
    t.Field("pauseButton", &Self::pauseButton);
    t.Method("VirtualMoveInput", &Self::VirtualMoveInput);
    t.Method("VirtualLookInput", &Self::VirtualLookInput);
    t.Method("VirtualSprintInput", &Self::VirtualSprintInput);
    t.Method("VirtualInteractInput", &Self::VirtualInteractInput);
    t.Method("VirtualInteractSpaceInput", &Self::VirtualInteractSpaceInput);
    t.Method("VirtualInteractEInput", &Self::VirtualInteractEInput);
    t.Method("OpenSetting", &Self::OpenSetting);
    t.Method("VirtualJumpInput", &Self::VirtualJumpInput);
    t.Method("VirtualCrowlInput", &Self::VirtualCrowlInput);
    t.Method("VirtualDragInput", &Self::VirtualDragInput);
    t.Method("VirtualInvitoryUseFLashLight", &Self::VirtualInvitoryUseFLashLight);
}

ENGINE_REGISTER_TYPE(UICanvasControllerInput, engine::Behaviour);

}  // namespace game
