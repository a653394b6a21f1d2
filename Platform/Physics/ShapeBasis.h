#pragma once

#include <glm/mat3x3.hpp>

#include "Core/Math.h"

namespace engine {

class Transform;

// Where a transform puts a collider's centre, with the world directions and lengths of the
// object's three axes (its rotation and scale; a skewing parent is not followed).
struct ShapeBasis {
    ShapeBasis(const Transform& transform, const Vector3& localCenter);

    Vector3 origin{0.0f};
    glm::mat3 axes{1.0f};
    Vector3 scale{1.0f};
};

}  // namespace engine
