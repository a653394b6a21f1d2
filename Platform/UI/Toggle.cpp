/*
 * Flips a stored flag on an accepted click, through the same setter that code uses.
 */
#include "UI/Toggle.h"

#include "Core/Types.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    // Setting the same state is silent, so listeners that echo it back cannot loop.
    if (on == isOn_) return;
    isOn_ = on;
    onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEventData& eventData) {
    if (Accepts(eventData)) SetIsOn(!isOn_);
}

void Toggle::Describe(TypeBuilder<Toggle>& t) {
    t.Field("isOn", &Toggle::isOn_);
    t.Field("onValueChanged", &Toggle::onValueChanged);
}

ENGINE_REGISTER_TYPE(Toggle, Selectable);

}  // namespace engine
