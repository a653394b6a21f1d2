/*
 * Turns a touch into a direction vector and moves a base and a knob to match. Pointer down puts
 * both under the finger, each drag works out the knob's offset and sends it, and pointer up
 * recentres both and sends zero. The knob's local position is both what is drawn and what the
 * output is computed from.
 */
#include "Scripts/Player/UIVirtualJoystick.h"

#include <glm/geometric.hpp>

#include "Core/GameObject.h"
#include "Core/Types.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

void UIVirtualJoystick::OnEnable() {
    // SetAnalogPosition divides by the radius, so one left at 0 is replaced before any touch.
    if (_analogRadius == 0.0f) _analogRadius = kDefaultRadius;
    ShowAnalog(false);
    // Also sends a zero, so a direction held from before the stick was disabled does not live on
    // in the listeners.
    ReleaseAnalog();
}

void UIVirtualJoystick::Reset() {
    analogCenter->transform().SetLocalPosition(Vector3(0.0f));
    analogBackground->transform().SetLocalPosition(Vector3(0.0f));
}

// The controls' canvas draws in screen pixels, so a screen point is a world position at depth 0.
void UIVirtualJoystick::OnPointerDown(const engine::PointerEventData& eventData) {
    ShowAnalog(true);
    const Vector3 at(eventData.position, 0.0f);
    // The base goes first: the knob is its child, and moving the base afterwards would carry the
    // knob away from the finger.
    analogBackground->transform().SetPosition(at);
    analogCenter->transform().SetPosition(at);
    SetAnalogPosition(eventData);
}

void UIVirtualJoystick::OnDrag(const engine::PointerEventData& eventData) {
    _lastPointerData = eventData;
    SetAnalogPosition(eventData);
}

void UIVirtualJoystick::OnPointerUp(const engine::PointerEventData&) { ReleaseAnalog(); }

// Puts only the images back; the zero output comes from OnPointerUp.
void UIVirtualJoystick::OnEndDrag(const engine::PointerEventData&) {
    Reset();
    ShowAnalog(false);
}

void UIVirtualJoystick::SetAnalogPosition(const engine::PointerEventData& eventData) {
    engine::Transform& knob = analogCenter->transform();
    // Placing the knob in world space lets its transform give the offset from the base in local
    // units, which the radius is compared with.
    knob.SetPosition(Vector3(eventData.position, 0.0f));
    const Vector2 offset(knob.localPosition());
    const float length = glm::length(offset);
    if (length > _analogRadius) {
        // With a radius of 150, an offset of (300, 0) sends (1, 0) and puts the knob back at (150,
        // 0); an offset of (75, 0) skips this branch and sends (0.5, 0).
        const Vector2 direction = offset / length;
        OutputPointerEventValue(direction);
        knob.SetLocalPosition(Vector3(direction * _analogRadius, 0.0f));
        return;
    }
    OutputPointerEventValue(offset / _analogRadius);
}

void UIVirtualJoystick::OutputPointerEventValue(Vector2 pointerPosition) {
    velocityDirection = pointerPosition;
    joystickOutputEvent.Invoke(pointerPosition);
}

void UIVirtualJoystick::ReleaseAnalog() {
    Reset();
    OutputPointerEventValue(Vector2(0.0f));
    ShowAnalog(false);
}

void UIVirtualJoystick::ShowAnalog(bool show) {
    analogBackground->gameObject().SetActive(show);
    analogCenter->gameObject().SetActive(show);
}

void UIVirtualJoystick::Describe(engine::TypeBuilder<UIVirtualJoystick>& t) {
    t.Field("joystickOutputEvent", &UIVirtualJoystick::joystickOutputEvent);
    t.Field("analogBackground", &UIVirtualJoystick::analogBackground);
    t.Field("analogCenter", &UIVirtualJoystick::analogCenter);
    t.Field("_analogRadius", &UIVirtualJoystick::_analogRadius);
    t.Field("velocityDirection", &UIVirtualJoystick::velocityDirection);
}

ENGINE_REGISTER_TYPE(UIVirtualJoystick, engine::Behaviour);

}  // namespace game
