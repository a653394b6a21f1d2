#pragma once

#include "Core/Math.h"

namespace engine {

class Collider;

// Where a ray met a collider. `collider` is for use within the caller's frame; keep a Ref to it
// for longer.
struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
};

}  // namespace engine
