#pragma once

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "Core/Math.h"
#include "Physics/Bounds.h"

namespace engine {

// A collider's geometry in world space, in one of the two forms every query understands: an
// oriented box, or a capsule (a sphere is a capsule whose segment is a single point).
struct WorldShape {
    enum class Kind { Box, Capsule };
    Kind kind = Kind::Capsule;

    // Box: centre, unit axes (the matrix's columns) and half sizes along them.
    Vector3 center{0.0f};
    glm::mat3 axes{1.0f};
    Vector3 extents{0.0f};

    // Capsule: the segment joining the centres of its end spheres, and their radius.
    Vector3 a{0.0f};
    Vector3 b{0.0f};
    float radius = 0.0f;

    static WorldShape Box(const Vector3& center, const glm::mat3& axes, const Vector3& extents);
    static WorldShape Capsule(const Vector3& a, const Vector3& b, float radius) {
        WorldShape s;
        s.kind = Kind::Capsule;
        s.a = a;
        s.b = b;
        s.center = (a + b) * 0.5f;
        s.radius = glm::abs(radius);
        return s;
    }
    static WorldShape Sphere(const Vector3& center, float radius) { return Capsule(center, center, radius); }

    Bounds bounds() const {
        if (kind == Kind::Capsule) {
            const Vector3 r(radius);
            return Bounds::FromMinMax(glm::min(a, b) - r, glm::max(a, b) + r);
        }
        Vector3 reach(0.0f);
        for (int j = 0; j < 3; ++j) reach += glm::abs(axes[j]) * extents[j];
        return Bounds(center, reach * 2.0f);
    }
    bool operator==(const WorldShape&) const = default;
    // A box's frame: world point to the box's own axes around its centre, and back.
    Vector3 ToLocal(const Vector3& world) const { return DirectionToLocal(world - center); }
    Vector3 DirectionToLocal(const Vector3& world) const { return glm::transpose(axes) * world; }
    Vector3 DirectionToWorld(const Vector3& local) const { return axes * local; }
};

}  // namespace engine
