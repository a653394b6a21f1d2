#pragma once

#include "Core/Behaviour.h"
#include "Core/GameObject.h"
#include "Core/Math.h"
#include "Core/Ref.h"
#include "Core/Statics.h"
#include "Input/Input.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class pauseManager;

// The player's input for one frame, merged from the keyboard and the on-screen controls and
// held in statics so that any object of any scene reads it without a reference. The on-screen
// controls' events arrive in the frame's input phase, before every Update; LateUpdate clears
// the pulses and the look delta, so a press is seen by the whole frame it arrived in and by no
// later one.
class UICanvasControllerInput : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> root;
    engine::Ref<game::pauseManager> pauseManager;
    // The pause button among the controls. Scene data cannot point into the controls, which the
    // walker places at run time: what hides the button reaches it through `PauseButton()`.
    engine::Ref<engine::GameObject> pauseButton;

    static engine::Vector2 MoveDirection() { return moveDirection_; }
    // The look pad's delta of this frame, plus mouse look (a captured mouse, a gamepad's stick
    // or a script's "look DX DY"), which never comes from a pointer on the look pad.
    static engine::Vector2 LookDirection() { return *lookDirection_ + engine::Input::lookDelta(); }
    static bool SprintState() { return engine::Input::GetKey(engine::KeyCode::LeftShift) || _sprintState; }
    static bool KeySpace() { return engine::Input::GetKeyDown(engine::KeyCode::Space) || _intercateSpace; }
    static bool KeyE() { return engine::Input::GetKeyDown(engine::KeyCode::E) || _intercateE; }
    static bool Pause() { return engine::Input::GetKeyDown(engine::KeyCode::Escape) || _pause; }
    static bool JumpInput() { return jumpInput_; }
    static bool CrowlState() { return crowlState_; }
    static bool DragState() { return dragState_; }

    void VirtualMoveInput(engine::Vector2 virtualMoveDirection);
    void VirtualLookInput(engine::Vector2 virtualLookDirection);
    void VirtualSprintInput(bool virtualSprintState);
    void VirtualInteractInput();
    static void VirtualInteractSpaceInput();
    static void VirtualInteractEInput();
    void OpenSetting();
    void VirtualJumpInput(bool virtualJumpState);
    void VirtualCrowlInput(bool virtualCrowlState);
    void VirtualDragInput(bool virtualDragState);
    void VirtualInvitoryUseFLashLight();

    // Shows or hides the controls' root of the input component enabled last, while it lives.
    static void TryShow(bool show);
    // The pause button of the input component enabled last, while it lives; none otherwise.
    static engine::Ref<engine::GameObject> PauseButton();

    void OnEnable() override;
    void LateUpdate() override;

    static void Describe(engine::TypeBuilder<UICanvasControllerInput>& t);

private:
    void HandOverPause();

    static inline engine::Static<engine::Ref<UICanvasControllerInput>> uICanvas;
    static inline engine::Static<engine::Vector2> moveDirection_{engine::Vector2(0.0f)};
    static inline engine::Static<engine::Vector2> lookDirection_{engine::Vector2(0.0f)};
    static inline engine::Static<bool> _intercateSpace{false};
    static inline engine::Static<bool> _intercateE{false};
    static inline engine::Static<bool> _sprintState{false};
    static inline engine::Static<bool> _pause{false};
    static inline engine::Static<bool> jumpInput_{false};
    static inline engine::Static<bool> crowlState_{false};
    static inline engine::Static<bool> dragState_{false};
};

}  // namespace game
