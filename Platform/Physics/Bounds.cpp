/*
 * Tests and growth for the box: faces that merely touch count as contained or intersecting, and
 * growing rebuilds centre and extents from the corners.
 */
#include "Physics/Bounds.h"

namespace engine {

bool Bounds::Contains(const Vector3& point) const {
    return glm::all(glm::lessThanEqual(min(), point)) && glm::all(glm::lessThanEqual(point, max()));
}

bool Bounds::Intersects(const Bounds& other) const {
    return glm::all(glm::lessThanEqual(min(), other.max())) && glm::all(glm::lessThanEqual(other.min(), max()));
}

void Bounds::Encapsulate(const Vector3& point) { *this = FromMinMax(glm::min(min(), point), glm::max(max(), point)); }

}  // namespace engine
