/*
 * Turns a local radius and centre into a world-space sphere, and marks the shape as changed when
 * the radius is set.
 */
#include "Physics/SphereCollider.h"

#include <cmath>

#include "Core/Transform.h"
#include "Core/Types.h"
#include "Physics/ShapeBasis.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    MarkShapeChanged();
}

WorldShape SphereCollider::worldShape() const {
    const ShapeBasis basis(transform(), center());
    const float scale = std::max({basis.scale.x, basis.scale.y, basis.scale.z});
    // A negative radius counts by its size; 0.5 under scales of 1, 2 and 3 gives 1.5.
    return WorldShape::Sphere(basis.origin, std::abs(radius_) * scale);
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
    t.Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
}

ENGINE_REGISTER_TYPE(SphereCollider, Collider);

}  // namespace engine
