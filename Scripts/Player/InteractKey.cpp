/*
 * Turns a click on the object's button into a key pulse in the shared input statics, and switches
 * the on-screen controls off and on as a `space` key is enabled and disabled.
 */
#include "Scripts/Player/InteractKey.h"

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Core/Types.h"
#include "Scripts/Player/UICanvasControllerInput.h"
#include "UI/Button.h"

namespace game {

void InteractKey::Start() {
    auto* button = GetComponent<engine::Button>();
    if (!button) {
        engine::Debug::LogError("InteractKey on '" + gameObject().name + "' has no Button on its object");
        return;
    }
    // The listener holds a Ref and tests it before the call, so a click that comes after this
    // component is gone does nothing.
    button->onClick.AddListener([self = engine::Ref<InteractKey>(this)] {
        if (self) self->OnClick();
    });
}

void InteractKey::OnEnable() {
    if (space) UICanvasControllerInput::TryShow(false);
}

void InteractKey::OnDisable() {
    if (space) UICanvasControllerInput::TryShow(true);
}

void InteractKey::OnClick() const {
    if (space) {
        UICanvasControllerInput::VirtualInteractSpaceInput();
        return;
    }
    UICanvasControllerInput::VirtualInteractEInput();
}

void InteractKey::Describe(engine::TypeBuilder<InteractKey>& t) { t.Field("space", &InteractKey::space); }

ENGINE_REGISTER_TYPE(InteractKey, engine::Behaviour);

}  // namespace game
