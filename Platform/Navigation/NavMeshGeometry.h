#pragma once

#include <cstdint>
#include <vector>

#include "Core/Math.h"
#include "Physics/WorldShape.h"

namespace engine {

// Triangles of solid scenery for the navigation mesh build, each wound so that its face points
// out of its shape (the builder takes only upward faces as floors). A capsule or sphere enters
// as the box around it.
class NavMeshGeometry {
public:
    void Add(const WorldShape& shape);

    const std::vector<float>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    bool empty() const { return triangles_.empty(); }
    // Of the exact bits of every vertex and index, for finding equal geometry quickly.
    uint64_t Hash() const;
    bool operator==(const NavMeshGeometry& other) const = default;

private:
    void AddBox(const Vector3& centre, const glm::mat3& axes, const Vector3& extents);
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& outward);
    int AddVertex(const Vector3& v);

    std::vector<float> vertices_;
    std::vector<int> triangles_;
};

}  // namespace engine
