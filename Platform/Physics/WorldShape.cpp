/*
 * Builds boxes and capsules in world space, encloses them in bounds and turns world vectors into a
 * shape's own frame.
 */
#include "Physics/WorldShape.h"

#include <glm/matrix.hpp>

namespace engine {

WorldShape WorldShape::Box(const Vector3& center, const glm::mat3& axes, const Vector3& extents) {
    WorldShape s;
    s.kind = Kind::Box;
    s.center = center;
    s.axes = axes;
    s.extents = glm::abs(extents);
    return s;
}

WorldShape WorldShape::Capsule(const Vector3& a, const Vector3& b, float radius) {
    WorldShape s;
    s.kind = Kind::Capsule;
    s.a = a;
    s.b = b;
    s.center = (a + b) * 0.5f;
    s.radius = glm::abs(radius);
    return s;
}

Bounds WorldShape::bounds() const {
    if (kind == Kind::Capsule) {
        const Vector3 r(radius);
        return Bounds::FromMinMax(glm::min(a, b) - r, glm::max(a, b) + r);
    }
    Vector3 reach(0.0f);
    // Sums what each box axis contributes to the world axes: with extents of 1 and a 45 degree
    // turn about y, the reach along x is 0.707 + 0.707 = 1.414.
    for (int j = 0; j < 3; ++j) reach += glm::abs(axes[j]) * extents[j];
    return Bounds(center, reach * 2.0f);
}

Vector3 WorldShape::ToLocal(const Vector3& world) const { return DirectionToLocal(world - center); }

// The transpose undoes the rotation only while the axes are unit length and at right angles.
Vector3 WorldShape::DirectionToLocal(const Vector3& world) const { return glm::transpose(axes) * world; }

}  // namespace engine
