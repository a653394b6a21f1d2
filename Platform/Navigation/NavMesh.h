#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Core/Math.h"

namespace engine {

class NavMeshGeometry;

// A navigation mesh: the floors an agent of the given size can walk on, built with Recast from
// scenery triangles and searched with Detour.
class NavMesh {
public:
    using PolyRef = uint64_t;

    struct Settings {
        float agentRadius = 0.5f;
        float agentHeight = 2.0f;
        // The highest ledge an agent steps up or down.
        float maxClimb = 0.4f;
        float maxSlopeDegrees = 45.0f;
        float cellSize = 0.2f;
        float cellHeight = 0.1f;
    };

    // Nothing when no floor is walkable; a failed build says why in the log.
    static std::unique_ptr<NavMesh> Build(const NavMeshGeometry& geometry, const Settings& settings);
    ~NavMesh();

    // The nearest point of the mesh within `reach` (half sizes of a box around `point`).
    bool Nearest(const Vector3& point, const Vector3& reach, Vector3& onMesh, PolyRef& poly) const;
    // The corners of the straightest path from `start` towards `goal`, the start left out. When
    // the goal cannot be reached the path ends as close to it as the mesh allows.
    bool FindPath(PolyRef from, const Vector3& start, PolyRef to, const Vector3& goal,
                  std::vector<Vector3>& corners) const;
    // Slides from `from` towards `to` along the mesh, never leaving it; `poly` follows.
    Vector3 MoveAlongSurface(PolyRef& poly, const Vector3& from, const Vector3& to) const;

    int polygonCount() const;

private:
    struct Detour;
    explicit NavMesh(std::unique_ptr<Detour> detour);

    std::unique_ptr<Detour> detour_;
};

}  // namespace engine
