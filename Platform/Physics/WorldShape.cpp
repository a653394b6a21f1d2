/*
 * Builds an oriented box; absolute half sizes keep negative extents from turning its bounds inside
 * out.
 */
#include "Physics/WorldShape.h"

namespace engine {

WorldShape WorldShape::Box(const Vector3& center, const glm::mat3& axes, const Vector3& extents) {
    WorldShape s;
    s.kind = Kind::Box;
    s.center = center;
    s.axes = axes;
    s.extents = glm::abs(extents);
    return s;
}

}  // namespace engine
