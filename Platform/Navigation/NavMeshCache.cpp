/*
 * Searches the stored geometries one by one and builds a mesh on a miss.
 */
#include "Navigation/NavMeshCache.h"

namespace engine {

std::shared_ptr<const NavMesh> NavMeshCache::Get(const NavMeshGeometry& geometry) {
    const uint64_t hash = geometry.Hash();
    for (const Entry& entry : entries_) {
        if (entry.hash == hash && entry.geometry == geometry) return entry.mesh;
    }
    ++builds_;
    std::shared_ptr<const NavMesh> mesh = NavMesh::Build(geometry, NavMesh::Settings{});
    // A null mesh is kept too, so floorless geometry is not built twice.
    entries_.push_back({hash, geometry, mesh});
    return mesh;
}

}  // namespace engine
