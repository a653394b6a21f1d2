/*
 * Builds a single-tile navigation mesh from scenery triangles and answers position and path
 * queries on it. Build runs in stages that each feed the next: cell sizes, voxels, eroded walkable
 * regions, outlines, convex polygons, and last the Detour data. A stage that fails ends the build
 * with null, and the owning pointers release what was made so far. The queries share one Detour
 * query object and filter, and the polygon references they hand out hold for this mesh alone.
 */
#include "Navigation/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Core/Log.h"
#include "Navigation/NavMeshGeometry.h"

namespace engine {
namespace {

// Bounds both the polygons and the corner points of a path; FindPath treats a longer polygon path
// as one that stops short.
constexpr int kMaxPolygons = 256;
// Enough for the short steps MoveAlongSurface is meant for, which cross few polygons.
constexpr int kMaxVisited = 16;
// The pool of nodes a path search may open; when it runs out, Detour returns the best partial
// path.
constexpr int kSearchNodes = 2048;
// Voxel grids stay near 50 MB; wider scenery gets coarser cells.
constexpr double kMaxCells = 4.0 * 1024 * 1024;

// Sends Recast's own errors to the engine log.
class BuildContext : public rcContext {
public:
    // Logging stays on, as doLog needs it, while the timers are switched off.
    BuildContext() : rcContext(true) { enableTimer(false); }

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_ERROR) Debug::LogError("Navigation mesh build: " + std::string(message, size_t(length)));
    }
};

// Recast objects need their own free functions. With the function as a template argument the
// deleter holds no data, and every early return in the build releases its objects.
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Cell counts and lengths in cells follow the cell size.
void SizeCells(rcConfig& c, const NavMesh::Settings& s, float cellSize) {
    c.cs = cellSize;
    // Rounded up so that the margin to walls is not less than the radius: 0.5 at cells of 0.2 is
    // 2.5, hence 3 cells.
    c.walkableRadius = int(std::ceil(s.agentRadius / c.cs));
    c.maxEdgeLen = int(12.0f / c.cs);
    c.detailSampleDist = c.cs * 6.0f;
    rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
}

rcConfig ConfigFor(const NavMesh::Settings& s, const NavMeshGeometry& geometry) {
    // borderSize keeps its zero, as a single tile has no neighbours to overlap.
    rcConfig c{};
    c.ch = s.cellHeight;
    // Below 90 degrees the slope limit's cosine stays above zero, so an upright wall cannot pass
    // as floor.
    c.walkableSlopeAngle = std::clamp(s.maxSlopeDegrees, 0.0f, 89.9f);
    // Height rounds up and climb rounds down, both towards the stricter side: with cells 0.5 high,
    // a height of 1.75 takes 4 cells and a climb of 0.75 allows 1.
    c.walkableHeight = int(std::ceil(s.agentHeight / c.ch));
    c.walkableClimb = int(std::floor(s.maxClimb / c.ch));
    c.maxSimplificationError = 1.3f;
    // Both areas count cells: at a cell size of 0.2, an isolated region under 64 cells, or 2.56
    // square units, is dropped, and regions under 400 cells are merged with neighbours where
    // possible.
    c.minRegionArea = 8 * 8;
    c.mergeRegionArea = 20 * 20;
    // Six is the most vertices Detour accepts in a polygon.
    c.maxVertsPerPoly = 6;
    c.detailSampleMaxError = c.ch;
    const auto& v = geometry.vertices();
    rcCalcBounds(v.data(), int(v.size() / 3), c.bmin, c.bmax);
    SizeCells(c, s, s.cellSize);
    // The product is taken in double because a wide scene could overflow int.
    const double cells = double(c.width) * double(c.height);
    if (cells <= kMaxCells) return c;
    // The cell count falls with the square of the cell size, hence the root: a grid of 4096 by
    // 4096 is four times the limit, so cells of 0.2 become 0.4.
    const float coarser = c.cs * float(std::sqrt(cells / kMaxCells));
    Debug::LogWarning("Navigation mesh build: the scenery spans " + std::to_string(int(c.bmax[0] - c.bmin[0])) +
                      " by " + std::to_string(int(c.bmax[2] - c.bmin[2])) + " units; cells of " +
                      std::to_string(coarser) + " instead of " + std::to_string(c.cs));
    // The radius, edge length and grid size were in the old cells and must be worked out again;
    // the vertical values depend on cellHeight and stand.
    SizeCells(c, s, coarser);
    return c;
}

// Voxelises the triangles and keeps the open spans an agent fits on.
CompactHeightfield Voxelise(rcContext& ctx, const rcConfig& c, const NavMeshGeometry& geometry) {
    const auto& v = geometry.vertices();
    const auto& t = geometry.triangles();
    const int vertexCount = int(v.size() / 3);
    const int triangleCount = int(t.size() / 3);
    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) return nullptr;
    // Zero means not walkable; the marking call raises just the triangles within the slope limit.
    std::vector<unsigned char> areas(size_t(triangleCount), 0);
    rcMarkWalkableTriangles(&ctx, c.walkableSlopeAngle, v.data(), vertexCount, t.data(), triangleCount, areas.data());
    // Steep triangles are rasterised too, so walls and other obstacles still take up space in the
    // grid.
    if (!rcRasterizeTriangles(&ctx, v.data(), vertexCount, t.data(), areas.data(), triangleCount, *solid,
                              c.walkableClimb)) {
        return nullptr;
    }
    // This filter comes first because it makes low obstacles such as kerbs walkable again, and
    // would otherwise undo the ledge filter. The next two then remove ledges and places without
    // headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *solid);
    CompactHeightfield open(rcAllocCompactHeightfield());
    if (!open || !rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *solid, *open)) return nullptr;
    // Pulling the floor's edge in by the agent's radius lets the later queries treat the agent as
    // a point.
    if (!rcErodeWalkableArea(&ctx, c.walkableRadius, *open)) return nullptr;
    // The regions are grown from the distance field, so it has to be built first.
    if (!rcBuildDistanceField(&ctx, *open) ||
        !rcBuildRegions(&ctx, *open, c.borderSize, c.minRegionArea, c.mergeRegionArea)) {
        return nullptr;
    }
    return open;
}

}  // namespace

// Owns both Detour objects. The query points into the mesh, so it is freed first; both free
// functions accept null, which covers a build that stops halfway.
struct NavMesh::Detour {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    int polygons = 0;

    ~Detour() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

NavMesh::NavMesh(std::unique_ptr<Detour> detour) : detour_(std::move(detour)) {}

// Defined here because Detour is an incomplete type in the header, where the owning pointer could
// not delete it.
NavMesh::~NavMesh() = default;

namespace {

struct Polygons {
    PolyMesh polys;
    PolyMeshDetail detail;
};

// Traces the open areas' outlines and turns them into convex polygons with height detail.
bool BuildPolygons(rcContext& ctx, const rcConfig& c, rcCompactHeightfield& open, Polygons& out) {
    ContourSet contours(rcAllocContourSet());
    out.polys.reset(rcAllocPolyMesh());
    out.detail.reset(rcAllocPolyMeshDetail());
    // The order of the chain matters: allocations are checked before use, and each stage reads the
    // result of the one before.
    return contours && out.polys && out.detail &&
           rcBuildContours(&ctx, open, c.maxSimplificationError, c.maxEdgeLen, *contours) &&
           rcBuildPolyMesh(&ctx, *contours, c.maxVertsPerPoly, *out.polys) &&
           rcBuildPolyMeshDetail(&ctx, *out.polys, open, c.detailSampleDist, c.detailSampleMaxError, *out.detail);
}

// The parameters borrow the arrays of `p` without copying, so it must live until
// dtCreateNavMeshData has run.
dtNavMeshCreateParams DetourParams(const Polygons& p, const rcConfig& c, const NavMesh::Settings& settings) {
    dtNavMeshCreateParams params{};
    params.verts = p.polys->verts;
    params.vertCount = p.polys->nverts;
    params.polys = p.polys->polys;
    params.polyAreas = p.polys->areas;
    params.polyFlags = p.polys->flags;
    params.polyCount = p.polys->npolys;
    params.nvp = p.polys->nvp;
    params.detailMeshes = p.detail->meshes;
    params.detailVerts = p.detail->verts;
    params.detailVertsCount = p.detail->nverts;
    params.detailTris = p.detail->tris;
    params.detailTriCount = p.detail->ntris;
    // Detour takes the agent's sizes in world units, unlike the cell counts in the Recast
    // settings.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.maxClimb;
    rcVcopy(params.bmin, p.polys->bmin);
    rcVcopy(params.bmax, p.polys->bmax);
    params.cs = c.cs;
    params.ch = c.ch;
    // The bounding volume tree lets Nearest find polygons without testing the whole tile.
    params.buildBvTree = true;
    return params;
}

}  // namespace

std::unique_ptr<NavMesh> NavMesh::Build(const NavMeshGeometry& geometry, const Settings& settings) {
    if (geometry.empty()) return nullptr;
    BuildContext ctx;
    const rcConfig c = ConfigFor(settings, geometry);
    CompactHeightfield open = Voxelise(ctx, c, geometry);
    Polygons polygons;
    // No polygons means that no floor was left after filtering and erosion, which is not logged as
    // an error.
    if (!open || !BuildPolygons(ctx, c, *open, polygons) || polygons.polys->npolys == 0) return nullptr;
    rcPolyMesh& polys = *polygons.polys;
    // Detour's default filter refuses polygons without flags.
    std::fill(polys.flags, polys.flags + polys.npolys, static_cast<unsigned short>(1));
    dtNavMeshCreateParams params = DetourParams(polygons, c, settings);
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        Debug::LogError("Navigation mesh build: the mesh is too large for one tile (" + std::to_string(polys.nverts) +
                        " vertices)");
        return nullptr;
    }
    auto detour = std::make_unique<Detour>();
    detour->mesh = dtAllocNavMesh();
    // With this flag a successful init hands `data` to the mesh, which frees it later. After a
    // failure it still belongs to this function, hence the dtFree.
    if (!detour->mesh || dtStatusFailed(detour->mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        Debug::LogError("Navigation mesh build: Detour refused the mesh data");
        return nullptr;
    }
    detour->query = dtAllocNavMeshQuery();
    if (!detour->query || dtStatusFailed(detour->query->init(detour->mesh, kSearchNodes))) {
        Debug::LogError("Navigation mesh build: no memory for path searches");
        // Leaving here destroys `detour`, which frees the mesh together with its data.
        return nullptr;
    }
    detour->polygons = polys.npolys;
    // The constructor is private, so make_unique cannot call it.
    return std::unique_ptr<NavMesh>(new NavMesh(std::move(detour)));
}

int NavMesh::polygonCount() const { return detour_->polygons; }

bool NavMesh::Nearest(const Vector3& point, const Vector3& reach, Vector3& onMesh, PolyRef& poly) const {
    dtPolyRef found = 0;
    float nearest[3];
    // Passing the address of x relies on Vector3 holding its three floats side by side.
    const dtStatus status = detour_->query->findNearestPoly(&point.x, &reach.x, &detour_->filter, &found, nearest);
    // Detour reports success with a zero reference when the box holds no polygon. The outputs are
    // left untouched in either case.
    if (dtStatusFailed(status) || found == 0) return false;
    onMesh = Vector3(nearest[0], nearest[1], nearest[2]);
    poly = found;
    return true;
}

bool NavMesh::FindPath(PolyRef from, const Vector3& start, PolyRef to, const Vector3& goal,
                       std::vector<Vector3>& corners) const {
    // Cleared first, so a failed search leaves no corners from an earlier path.
    corners.clear();
    dtPolyRef path[kMaxPolygons];
    int count = 0;
    const dtNavMeshQuery& q = *detour_->query;
    if (dtStatusFailed(q.findPath(dtPolyRef(from), dtPolyRef(to), &start.x, &goal.x, &detour_->filter, path, &count,
                                  kMaxPolygons)) ||
        count == 0) {
        return false;
    }
    // A path that stops short ends at the point of its last polygon nearest to the goal.
    Vector3 end = goal;
    if (path[count - 1] != dtPolyRef(to)) q.closestPointOnPoly(path[count - 1], &goal.x, &end.x, nullptr);
    float points[kMaxPolygons * 3];
    int pointCount = 0;
    if (dtStatusFailed(
            q.findStraightPath(&start.x, &end.x, path, count, points, nullptr, nullptr, &pointCount, kMaxPolygons))) {
        return false;
    }
    // Point 0 is the start. If start and end coincide there may be no other point, and the call
    // returns true with no corners.
    for (int i = 1; i < pointCount; ++i) corners.emplace_back(points[i * 3], points[i * 3 + 1], points[i * 3 + 2]);
    return true;
}

Vector3 NavMesh::MoveAlongSurface(PolyRef& poly, const Vector3& from, const Vector3& to) const {
    const dtNavMeshQuery& q = *detour_->query;
    Vector3 result = from;
    dtPolyRef visited[kMaxVisited];
    int visitedCount = 0;
    if (dtStatusFailed(q.moveAlongSurface(dtPolyRef(poly), &from.x, &to.x, &detour_->filter, &result.x, visited,
                                          &visitedCount, kMaxVisited)) ||
        visitedCount == 0) {
        // On failure the caller keeps both its old position and its old polygon.
        return from;
    }
    poly = visited[visitedCount - 1];
    float height = result.y;
    // The slide does not follow the height of the floor, so the height is read from the detail
    // mesh; if that fails, the slide's own height stays.
    if (dtStatusSucceed(q.getPolyHeight(visited[visitedCount - 1], &result.x, &height))) result.y = height;
    return result;
}

}  // namespace engine
