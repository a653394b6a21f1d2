/*
 * Builds, tests and grows boxes by their corners, with FromMinMax turning corners back into centre
 * and half size. Boundaries are inclusive, so boxes that only touch do intersect.
 */
#include "Physics/Bounds.h"

namespace engine {

Bounds Bounds::FromMinMax(const Vector3& min, const Vector3& max) { return Bounds((min + max) * 0.5f, max - min); }

bool Bounds::Contains(const Vector3& point) const {
    return glm::all(glm::lessThanEqual(min(), point)) && glm::all(glm::lessThanEqual(point, max()));
}

bool Bounds::Intersects(const Bounds& other) const {
    return glm::all(glm::lessThanEqual(min(), other.max())) && glm::all(glm::lessThanEqual(other.min(), max()));
}

// A default box is the point zero, so growing one keeps the origin inside.
void Bounds::Encapsulate(const Vector3& point) { *this = FromMinMax(glm::min(min(), point), glm::max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

void Bounds::Expand(float amount) { extents += Vector3(amount * 0.5f); }

}  // namespace engine
