/*
 * Turns a click that Accepts() lets through into onClick, and describes that event under its name
 * for the type registry.
 */
#include "UI/Button.h"

#include "Core/Types.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData& eventData) {
    if (Accepts(eventData)) onClick.Invoke();
}

void Button::Describe(TypeBuilder<Button>& t) { t.Field("onClick", &Button::onClick); }

ENGINE_REGISTER_TYPE(Button, Selectable);

}  // namespace engine
