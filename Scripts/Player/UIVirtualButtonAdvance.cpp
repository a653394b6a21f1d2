/*
 * Turns pointer down and pointer up into one bool event, so a listener can hold a state for as
 * long as the press lasts.
 */
#include "Scripts/Player/UIVirtualButtonAdvance.h"

#include "Core/Types.h"

namespace game {

void UIVirtualButtonAdvance::OnPointerDown(const engine::PointerEventData&) { OutputButtonStateValue(true); }

void UIVirtualButtonAdvance::OnPointerUp(const engine::PointerEventData&) { OutputButtonStateValue(false); }

// Sends the value on without storing it; whoever needs the state later must keep it in a listener.
void UIVirtualButtonAdvance::OutputButtonStateValue(bool buttonState) { buttonStateOutputEvent.Invoke(buttonState); }

void UIVirtualButtonAdvance::Describe(engine::TypeBuilder<UIVirtualButtonAdvance>& t) {
    t.Field("buttonStateOutputEvent", &UIVirtualButtonAdvance::buttonStateOutputEvent);
}

ENGINE_REGISTER_TYPE(UIVirtualButtonAdvance, engine::Behaviour);

}  // namespace game
