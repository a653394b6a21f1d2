#pragma once

#include "Core/Math.h"

namespace engine {

class Camera;
class RectTransform;

// Screen points and rectangles. The canvases are screen-space overlays, so the camera argument
// is there for callers that pass the event's camera and is never needed.
class RectTransformUtility {
public:
    // The point of the rectangle's plane under the screen point, in the rectangle's local
    // coordinates (the pivot at the origin); false when the plane is seen edge-on.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                             const Camera* camera = nullptr);
};

}  // namespace engine
