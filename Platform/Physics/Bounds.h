/*
 * Keeps a box as its centre and half its size and works out the corners on demand.
 */
#pragma once

#include "Core/Math.h"

namespace engine {

// An axis-aligned box in world space.
struct Bounds {
    // A default box is a point at the origin, so encapsulating into one also takes in the origin.
    Vector3 center{0.0f};
    Vector3 extents{0.0f};

    Bounds() = default;
    // Takes the full size, not the extents: a size of 3 is stored as 1.5.
    Bounds(const Vector3& center, const Vector3& size) : center(center), extents(size * 0.5f) {}
    static Bounds FromMinMax(const Vector3& min, const Vector3& max) { return Bounds((min + max) * 0.5f, max - min); }

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }

    bool Contains(const Vector3& point) const;
    bool Intersects(const Bounds& other) const;
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other) {
        *this = FromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
    }
    // Grows the size by `amount` along every axis.
    void Expand(float amount) { extents += Vector3(amount * 0.5f); }
};

}  // namespace engine
