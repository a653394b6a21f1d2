/*
 * Turns a screen point into a rectangle's local space by following a ray to the rectangle's plane,
 * then tests the local point against the rectangle, so a rotated or scaled rectangle needs no case
 * of its own.
 */
#include "UI/RectTransformUtility.h"

#include <cmath>

#include "Core/Transform.h"
#include "UI/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                              const Camera*, Vector2& localPoint) {
    // The ray goes into the screen along z; in local space the rectangle lies in z = 0.
    const Matrix4 toLocal = rect.transform().worldToLocalMatrix();
    const Vector3 origin(toLocal * Vector4(screenPoint, 0.0f, 1.0f));
    const Vector3 direction(toLocal * Vector4(0.0f, 0.0f, 1.0f, 0.0f));
    // A zero scale can leave the inverse matrix non-finite; this returns before localPoint is
    // written.
    if (!std::isfinite(origin.z) || !std::isfinite(direction.z) || std::abs(direction.z) < 1e-6f) return false;
    // Solves origin.z + along * direction.z = 0: z = 6 with direction 2 gives along = -3, so the
    // plane may lie behind the start.
    const float along = -origin.z / direction.z;
    localPoint = Vector2(origin + direction * along);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect.rect().Contains(local);
}

}  // namespace engine
