/*
 * Tests the exact geometry behind the physics queries on bare shapes, without a scene or engine.
 * Overlap must give a yes or no for pairs of boxes, spheres and capsules, in either order.
 * Penetration must give the direction and depth that free a capsule, plus the normal of the
 * surface it touches. Cases often come in pairs just either side of contact, so that a rough bound
 * cannot pass.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Core/Math.h"
#include "Physics/ShapeQuery.h"

namespace engine {
namespace {

// WorldShape::Box takes half extents, hence the halved size. The default quaternion, written w
// first, is no rotation.
WorldShape Cube(const Vector3& centre, const Quaternion& turn = Quaternion(1, 0, 0, 0), float size = 1.0f) {
    return WorldShape::Box(centre, glm::mat3_cast(turn), Vector3(size * 0.5f));
}

struct OverlapCase {
    const char* name;
    WorldShape first;
    WorldShape second;
    bool overlap;
};

TEST(ShapeQueryTest, OverlapIsExactForEveryPairOfForms) {
    // Two cubes turned so that an edge of one crosses an edge of the other: only the axis across
    // both edges (world y) tells them apart, at a centre distance of sqrt(2).
    const Quaternion edgeUpZ = math::Euler(0.0f, 0.0f, 45.0f);
    const Quaternion edgeDownX = math::Euler(45.0f, 0.0f, 0.0f);
    // The margins are narrow on purpose. The corner at 0.5 is sqrt(3) * 0.3, about 0.52, from the
    // sphere at 0.8, so radius 0.5 misses and 0.55 hits. The rod runs sqrt(2) * 0.1, about 0.141,
    // from the cube's edge, so 0.1 misses and 0.15 grazes. Faces that exactly touch, at distance
    // 1, count as overlapping.
    const OverlapCase cases[] = {
        {"EdgesApart", Cube(Vector3(0.0f), edgeUpZ), Cube({0.0f, 1.5f, 0.0f}, edgeDownX), false},
        {"EdgesCrossing", Cube(Vector3(0.0f), edgeUpZ), Cube({0.0f, 1.35f, 0.0f}, edgeDownX), true},
        {"FacesApart", Cube(Vector3(0.0f)), Cube({1.05f, 0.0f, 0.0f}), false},
        {"FacesTouching", Cube(Vector3(0.0f)), Cube({1.0f, 0.3f, 0.0f}), true},
        {"SphereOffFace", Cube(Vector3(0.0f)), WorldShape::Sphere({1.2f, 0.0f, 0.0f}, 0.5f), false},
        {"SphereOnFace", Cube(Vector3(0.0f)), WorldShape::Sphere({0.9f, 0.0f, 0.0f}, 0.5f), true},
        {"SphereOffCorner", Cube(Vector3(0.0f)), WorldShape::Sphere(Vector3(0.8f), 0.5f), false},
        {"SphereOnCorner", Cube(Vector3(0.0f)), WorldShape::Sphere(Vector3(0.8f), 0.55f), true},
        {"SphereInside", Cube(Vector3(0.0f), Quaternion(1, 0, 0, 0), 4.0f), WorldShape::Sphere(Vector3(0.1f), 0.2f),
         true},
        {"RodThroughBox", WorldShape::Capsule({-3.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}, 0.1f), Cube(Vector3(0.0f)),
         true},
        {"RodPastEdge", WorldShape::Capsule({0.6f, 0.6f, -3.0f}, {0.6f, 0.6f, 3.0f}, 0.1f), Cube(Vector3(0.0f)), false},
        {"RodGrazingEdge", WorldShape::Capsule({0.6f, 0.6f, -3.0f}, {0.6f, 0.6f, 3.0f}, 0.15f), Cube(Vector3(0.0f)),
         true},
        {"ParallelCapsulesApart", WorldShape::Capsule(Vector3(0.0f), {0.0f, 2.0f, 0.0f}, 0.4f),
         WorldShape::Capsule({1.0f, 1.0f, 0.0f}, {1.0f, 3.0f, 0.0f}, 0.4f), false},
        {"ParallelCapsulesTouching", WorldShape::Capsule(Vector3(0.0f), {0.0f, 2.0f, 0.0f}, 0.6f),
         WorldShape::Capsule({1.0f, 1.0f, 0.0f}, {1.0f, 3.0f, 0.0f}, 0.5f), true},
        {"CrossedCapsulesApart", WorldShape::Capsule({-2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, 0.2f),
         WorldShape::Capsule({0.0f, 0.5f, -2.0f}, {0.0f, 0.5f, 2.0f}, 0.2f), false},
    };
    for (const OverlapCase& c : cases) {
        EXPECT_EQ(ShapeQuery::Overlap(c.first, c.second), c.overlap) << c.name;
        // The answer must not depend on the order, although the two forms may differ.
        EXPECT_EQ(ShapeQuery::Overlap(c.second, c.first), c.overlap) << c.name << " (swapped)";
    }
}

struct PenetrationCase {
    const char* name;
    WorldShape capsule;
    WorldShape other;
    // Unit direction in which the capsule must move to come free, pointing away from the other
    // shape.
    Vector3 normal;
    // Distance to move along that normal, measured to the capsule's rounded surface and not to its
    // core segment.
    float depth;
    // Normal of the touched face. It differs from `normal` where the contact is on an edge: there
    // the push is slanted while the face still points straight up.
    Vector3 surface;
};

TEST(ShapeQueryTest, PenetrationGivesTheShortestWayOutAndTheSurfaceBelow) {
    // Its top is at y = 0 and its sides end at x = 5, which is the edge used by OnFloorEdge.
    const WorldShape floor = WorldShape::Box({0.0f, -0.5f, 0.0f}, glm::mat3(1.0f), {5.0f, 0.5f, 5.0f});
    const Vector3 up(0.0f, 1.0f, 0.0f);
    const float edge = std::sqrt(0.5f);
    // Depth is the radius less the core's distance from the surface: 0.5 - 0.4 = 0.1 when sunk,
    // and 0.5 + 0.2 = 0.7 when the core's end is 0.2 below the top. On the edge the core is 0.3
    // out and 0.3 up, sqrt(0.18) or about 0.424 away, which leaves about 0.076 along the diagonal.
    // Two capsules of radius 0.5 with cores 0.8 apart overlap by 0.2.
    const PenetrationCase cases[] = {
        {"SunkIntoFloor", WorldShape::Capsule({0.0f, 0.4f, 0.0f}, {0.0f, 1.4f, 0.0f}, 0.5f), floor, up, 0.1f, up},
        {"CoreInsideFloor", WorldShape::Capsule({0.0f, -0.2f, 0.0f}, {0.0f, 0.8f, 0.0f}, 0.5f), floor, up, 0.7f, up},
        {"AgainstWall",
         WorldShape::Capsule({4.7f, 1.0f, 0.0f}, {4.7f, 2.0f, 0.0f}, 0.5f),
         WorldShape::Box({5.5f, 1.0f, 0.0f}, glm::mat3(1.0f), {0.5f, 2.0f, 2.0f}),
         {-1.0f, 0.0f, 0.0f},
         0.2f,
         {-1.0f, 0.0f, 0.0f}},
        {"OnFloorEdge",
         WorldShape::Capsule({5.3f, 0.3f, 0.0f}, {5.3f, 1.3f, 0.0f}, 0.5f),
         floor,
         {edge, edge, 0.0f},
         0.5f - std::sqrt(0.18f),
         up},
        {"BesideCapsule",
         WorldShape::Capsule({0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.5f),
         WorldShape::Capsule({0.0f, 0.5f, 0.8f}, {0.0f, 3.0f, 0.8f}, 0.5f),
         {0.0f, 0.0f, -1.0f},
         0.2f,
         {0.0f, 0.0f, -1.0f}},
    };
    for (const PenetrationCase& c : cases) {
        const auto contact = ShapeQuery::Penetration(c.capsule, c.other);
        // Must stop the test on failure, because the lines below read through the contact.
        ASSERT_TRUE(contact) << c.name;
        EXPECT_NEAR(glm::length(contact->normal - c.normal), 0.0f, 1e-4f) << c.name;
        EXPECT_NEAR(contact->depth, c.depth, 1e-4f) << c.name;
        EXPECT_NEAR(glm::length(contact->surface - c.surface), 0.0f, 1e-4f) << c.name;
    }
    // The capsule's lowest point is exactly at y = 0. Penetration gives no contact at zero depth,
    // whereas Overlap counts touching faces as overlapping.
    EXPECT_FALSE(ShapeQuery::Penetration(WorldShape::Capsule({0.0f, 0.5f, 0.0f}, {0.0f, 1.5f, 0.0f}, 0.5f), floor))
        << "resting on the floor is no penetration";
}

}  // namespace
}  // namespace engine
