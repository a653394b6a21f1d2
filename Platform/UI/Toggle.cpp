/*
 * Flips its state on an accepted click and keeps the graphic's enabled flag equal to it.
 */
#include "UI/Toggle.h"

#include "Core/Types.h"
#include "UI/Graphic.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    // State and graphic change before the event, so listeners see the new state.
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    Show();
}

void Toggle::Show() {
    if (graphic) graphic->SetEnabled(isOn_);
}

// Brings the graphic in line with the starting state without notifying.
void Toggle::Awake() { Show(); }

void Toggle::OnPointerClick(const PointerEventData& eventData) {
    if (Accepts(eventData)) SetIsOn(!isOn_);
}

void Toggle::Describe(TypeBuilder<Toggle>& t) {
    t.Field("isOn", &Toggle::isOn_);
    t.Field("onValueChanged", &Toggle::onValueChanged);
    t.Field("graphic", &Toggle::graphic);
}

ENGINE_REGISTER_TYPE(Toggle, Selectable);

}  // namespace engine
