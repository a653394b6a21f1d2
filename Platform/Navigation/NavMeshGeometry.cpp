/*
 * Turns each shape into the twelve triangles of a box, appended to flat vertex and index arrays.
 * Add picks the box, AddBox walks its six faces, and AddTriangle settles the winding before
 * AddVertex stores the corners. Hash reads both arrays in order, so the same shapes added in
 * another order are different geometry.
 */
#include "Navigation/NavMeshGeometry.h"

#include <cmath>
#include <cstring>

namespace engine {

void NavMeshGeometry::Add(const WorldShape& shape) {
    if (shape.kind == WorldShape::Kind::Box) {
        AddBox(shape.center, shape.axes, shape.extents);
        return;
    }
    const Vector3 along = shape.b - shape.a;
    const float length = glm::length(along);
    // Too short to give a direction by division, so the box becomes an upright cube.
    if (length <= 1e-6f) {
        AddBox(shape.center, glm::mat3(1.0f), Vector3(shape.radius));
        return;
    }
    const Vector3 axis = along / length;
    // Near vertical, crossing with the up vector would give almost zero length and nothing to
    // normalize.
    const Vector3 helper = std::abs(axis.y) < 0.9f ? Vector3(0.0f, 1.0f, 0.0f) : Vector3(1.0f, 0.0f, 0.0f);
    const Vector3 side = glm::normalize(glm::cross(helper, axis));
    const Vector3 third = glm::cross(axis, side);
    // The round ends add a radius at each end: length 2 and radius 0.5 give a half-height of 1.5.
    AddBox(shape.center, glm::mat3(side, axis, third),
           Vector3(shape.radius, length * 0.5f + shape.radius, shape.radius));
}

uint64_t NavMeshGeometry::Hash() const {
    uint64_t hash = 14695981039346656037ull;
    const auto mix = [&](uint32_t word) { hash = (hash ^ word) * 1099511628211ull; };
    for (float v : vertices_) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        mix(bits);
    }
    for (int t : triangles_) mix(uint32_t(t));
    return hash;
}

void NavMeshGeometry::AddBox(const Vector3& centre, const glm::mat3& axes, const Vector3& extents) {
    for (int face = 0; face < 6; ++face) {
        const int i = face / 2;
        const float sign = face % 2 == 0 ? 1.0f : -1.0f;
        const Vector3 normal = axes[i] * sign;
        const Vector3 u = axes[(i + 1) % 3] * extents[(i + 1) % 3];
        const Vector3 v = axes[(i + 2) % 3] * extents[(i + 2) % 3];
        const Vector3 middle = centre + normal * extents[i];
        AddTriangle(middle - u - v, middle + u - v, middle + u + v, normal);
        AddTriangle(middle - u - v, middle + u + v, middle - u + v, normal);
    }
}

void NavMeshGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& outward) {
    // The cross product follows the winding; when it points inward, swapping b and c turns the
    // face round.
    const bool facesOut = glm::dot(glm::cross(b - a, c - a), outward) > 0.0f;
    triangles_.push_back(AddVertex(a));
    triangles_.push_back(AddVertex(facesOut ? b : c));
    triangles_.push_back(AddVertex(facesOut ? c : b));
}

int NavMeshGeometry::AddVertex(const Vector3& v) {
    vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
    return int(vertices_.size() / 3) - 1;
}

}  // namespace engine
