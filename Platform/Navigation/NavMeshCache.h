#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Navigation/NavMesh.h"
#include "Navigation/NavMeshGeometry.h"

namespace engine {

// The meshes built so far, one per distinct scenery: a scene that loads again, or another scene
// with the very same solid geometry, gets the mesh already built. A mesh is a function of its
// triangles alone, so one found by equal geometry is never stale.
class NavMeshCache {
public:
    // Nothing when the geometry has no walkable floor.
    std::shared_ptr<const NavMesh> Get(const NavMeshGeometry& geometry);
    // How many times a mesh had to be built.
    size_t builds() const { return builds_; }

private:
    struct Entry {
        uint64_t hash;
        NavMeshGeometry geometry;
        std::shared_ptr<const NavMesh> mesh;
    };

    std::vector<Entry> entries_;
    size_t builds_ = 0;
};

}  // namespace engine
