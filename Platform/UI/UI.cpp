/*
 * Imitates a click by finding an object's centre on the screen and queueing pointer events there,
 * instead of calling the control.
 */
#include "UI/UI.h"

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "UI/Canvas.h"
#include "UI/EventSystem.h"
#include "UI/RectTransform.h"

namespace engine {

std::optional<Vector2> UI::ScreenCentreOf(const GameObject& object) {
    const auto* rect = object.GetComponent<RectTransform>();
    if (!rect) {
        Debug::LogError("The object " + object.name + " has no RectTransform: it is not on the screen");
        return std::nullopt;
    }
    // Runs before the centre is read, so that any move it makes is included.
    if (Canvas* canvas = Canvas::RootOf(object.transform())) canvas->KeepOnScreen();
    return Vector2(rect->transform().TransformPoint(Vector3(rect->rect().center(), 0.0f)));
}

bool UI::Click(const GameObject& object) {
    const auto centre = ScreenCentreOf(object);
    if (!centre) return false;
    // Only a warning: the events are queued all the same, and true does not mean that a control
    // answered.
    if (!object.activeInHierarchy()) Debug::LogWarning("Clicking " + object.name + ", which is not active");
    EventSystem::QueuePointerDown(kClickPointerId, *centre);
    EventSystem::QueuePointerUp(kClickPointerId, *centre);
    return true;
}

}  // namespace engine
