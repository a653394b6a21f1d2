/*
 * Sends finger movement as deltas: each drag is measured from the point of the event before it,
 * then inverted and scaled. The stored point moves on with every drag, and releasing the finger
 * sends a zero.
 */
#include "Scripts/Player/UIVirtualTouchZone.h"

#include "Core/Types.h"
#include "UI/RectTransformUtility.h"

namespace game {

using engine::Vector2;

void UIVirtualTouchZone::OnPointerDown(const engine::PointerEventData& eventData) {
    pointerDownPosition = LocalPoint(eventData);
}

void UIVirtualTouchZone::OnDrag(const engine::PointerEventData& eventData) {
    currentPointerPosition = LocalPoint(eventData);
    // With a multiplier of 1 and no inversion, a press at (10, 10) and drags to (14, 10) and (15,
    // 12) send (4, 0) and (1, 2).
    Vector2 delta = currentPointerPosition - pointerDownPosition;
    if (invertXOutputValue) delta.x = -delta.x;
    if (invertYOutputValue) delta.y = -delta.y;
    OutputPointerEventValue(delta * magnitudeMultiplier);
    // Without this step each drag would send the whole distance from the press again.
    pointerDownPosition = currentPointerPosition;
}

void UIVirtualTouchZone::OnPointerUp(const engine::PointerEventData&) {
    pointerDownPosition = Vector2(0.0f);
    currentPointerPosition = Vector2(0.0f);
    // A listener that keeps the last delta would otherwise go on using it after the release.
    OutputPointerEventValue(Vector2(0.0f));
}

// Press and drag both convert through here, so the two points that are subtracted lie in the same
// space.
Vector2 UIVirtualTouchZone::LocalPoint(const engine::PointerEventData& eventData) const {
    Vector2 local(0.0f);
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*containerRect, eventData.position,
                                                                     eventData.pressEventCamera, local);
    return local;
}

void UIVirtualTouchZone::OutputPointerEventValue(Vector2 pointerPosition) {
    touchZoneOutputEvent.Invoke(pointerPosition);
}

void UIVirtualTouchZone::Describe(engine::TypeBuilder<UIVirtualTouchZone>& t) {
    t.Field("containerRect", &UIVirtualTouchZone::containerRect);
    t.Field("clampToMagnitude", &UIVirtualTouchZone::clampToMagnitude);
    t.Field("magnitudeMultiplier", &UIVirtualTouchZone::magnitudeMultiplier);
    t.Field("invertXOutputValue", &UIVirtualTouchZone::invertXOutputValue);
    t.Field("invertYOutputValue", &UIVirtualTouchZone::invertYOutputValue);
    t.Field("touchZoneOutputEvent", &UIVirtualTouchZone::touchZoneOutputEvent);
}

ENGINE_REGISTER_TYPE(UIVirtualTouchZone, engine::Behaviour);

}  // namespace game
