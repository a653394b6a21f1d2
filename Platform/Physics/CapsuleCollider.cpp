/*
 * Turns radius, height and direction into a world-space segment with a radius, and reports each
 * accepted change to the physics world.
 */
#include "Physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Core/Types.h"
#include "Physics/ShapeBasis.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    MarkShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    // direction_ indexes the scale and axes in worldShape, so nothing outside 0 to 2 may be
    // stored.
    if (direction < 0 || direction > 2) {
        Debug::LogWarning("CapsuleCollider on '" + gameObject().name + "': direction " + std::to_string(direction) +
                          " is not 0, 1 or 2; the capsule stays along axis " + std::to_string(direction_));
        return;
    }
    direction_ = direction;
    MarkShapeChanged();
}

WorldShape CapsuleCollider::worldShape() const {
    const ShapeBasis basis(transform(), center());
    const int along = direction_;
    const float lengthScale = basis.scale[along];
    // The modulo picks the two other axes: for 1 they are 2 and 0. Taking the larger scale keeps
    // the cross-section round.
    const float radiusScale = std::max(basis.scale[(along + 1) % 3], basis.scale[(along + 2) % 3]);
    const float radius = std::abs(radius_) * radiusScale;
    // Half the distance between the cap centres: height 2 and radius 0.5 at scale 1 give 0.5. A
    // height under twice the radius gives 0, which leaves a sphere.
    const float half = std::max(0.0f, std::abs(height_) * lengthScale * 0.5f - radius);
    const Vector3 axis = basis.axes[along];
    return WorldShape::Capsule(basis.origin - axis * half, basis.origin + axis * half, radius);
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
    t.Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius);
    t.Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight);
    t.Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
}

ENGINE_REGISTER_TYPE(CapsuleCollider, Collider);

}  // namespace engine
