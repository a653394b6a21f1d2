#pragma once

#include <optional>

#include "Core/Math.h"
#include "Physics/WorldShape.h"

namespace engine {

// Exact tests between world shapes: overlap, how far a capsule must move to leave another
// shape, and where a ray meets a shape.
class ShapeQuery {
public:
    struct Contact {
        // Unit direction that moves the capsule out of the other shape.
        Vector3 normal{0.0f, 1.0f, 0.0f};
        // Distance along `normal` that separates them.
        float depth = 0.0f;
        // The other shape's surface at the contact; on a box's edge or corner, the most upward
        // of the faces that meet there.
        Vector3 surface{0.0f, 1.0f, 0.0f};
        // Where the capsule touches the other shape, on that shape.
        Vector3 point{0.0f};
    };
    struct RayHit {
        float distance = 0.0f;
        Vector3 normal{0.0f, 1.0f, 0.0f};
    };

    static bool Overlap(const WorldShape& first, const WorldShape& second);
    // `capsule` must be a capsule. Nothing when they are apart or only touch.
    static std::optional<Contact> Penetration(const WorldShape& capsule, const WorldShape& other);
    // `direction` must be of unit length. A ray that starts inside a shape does not hit it.
    static std::optional<RayHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                         const WorldShape& shape);

    static Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& point);

private:
    struct SegmentBox {
        Vector3 onSegment{0.0f};
        Vector3 onBox{0.0f};
        float distanceSquared = 0.0f;
    };
    // The segment p + t d (t in [0, 1]) against the box [-extents, extents], both in box space.
    static SegmentBox ClosestSegmentBox(const Vector3& p, const Vector3& d, const Vector3& extents);
    static void ClosestSegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2,
                                      Vector3& c1, Vector3& c2);
    static bool BoxesOverlap(const WorldShape& a, const WorldShape& b);
    static bool CapsuleBoxOverlap(const WorldShape& capsule, const WorldShape& box);
    static std::optional<Contact> CapsuleCapsule(const WorldShape& capsule, const WorldShape& other);
    static std::optional<Contact> CapsuleBox(const WorldShape& capsule, const WorldShape& box);
    static Vector3 UppermostFace(const WorldShape& box, const Vector3& onBox);
    static Contact DeepInBox(const Vector3& p, const Vector3& d, const Vector3& extents, float radius);
    static std::optional<RayHit> RayBox(const Vector3& origin, const Vector3& direction, const WorldShape& box);
    static std::optional<RayHit> RayCapsule(const Vector3& origin, const Vector3& direction, const WorldShape& capsule);
    static std::optional<float> RaySphere(const Vector3& origin, const Vector3& direction, const Vector3& center,
                                          float radius);
};

}  // namespace engine
