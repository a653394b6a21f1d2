/*
 * Moves a capsule by cutting its motion into equal steps and pushing it out of the shapes it
 * overlaps after each one. Slide gathers the obstacles once for the whole path, then passes the
 * position after each step to Resolve, which asks ShapeQuery for penetrations and applies the
 * correction that Push picks from the contact normal and the phase. The obstacle buffer is
 * borrowed from the caller and refilled by each Slide that gets past its checks.
 */
#include "Physics/SlideSolver.h"

#include <algorithm>
#include <cmath>

#include "Core/Transform.h"
#include "Physics/PhysicsWorld.h"
#include "Physics/ShapeQuery.h"

namespace engine {
namespace {

constexpr int kMaxSteps = 512;
constexpr int kPasses = 8;
constexpr float kTolerance = 1e-5f;
// Normals more upward than this are floors or slopes; more downward, ceilings.
constexpr float kFloorNormalY = 0.05f;

}  // namespace

float SlideSolver::MinWalkableNormalY(float slopeLimitDegrees) {
    // The small allowance keeps a slope right at the limit walkable despite rounding: 60 degrees
    // gives 0.5 - 0.0001 = 0.4999.
    return std::cos(glm::radians(std::clamp(slopeLimitDegrees, 0.0f, 180.0f))) - 1e-4f;
}

// The segment's ends are stored relative to the centre, so CapsuleAt can place the capsule
// anywhere by adding a position. The world, mover and obstacle buffer are held by reference and
// must outlive the solver.
SlideSolver::SlideSolver(PhysicsWorld& world, const CharacterController& mover, const WorldShape& capsule, float skin,
                         float minWalkableNormalY, std::vector<WorldShape>& obstacles)
    : world_(world),
      mover_(mover),
      lowEnd_(capsule.a - capsule.center),
      highEnd_(capsule.b - capsule.center),
      radius_(capsule.radius + std::max(0.0f, skin)),
      minWalkableNormalY_(minWalkableNormalY),
      obstacles_(obstacles) {}

WorldShape SlideSolver::CapsuleAt(const Vector3& centre) const {
    return WorldShape::Capsule(centre + lowEnd_, centre + highEnd_, radius_);
}

void SlideSolver::Gather(const Vector3& from, const Vector3& to) {
    obstacles_.clear();
    Bounds area = CapsuleAt(from).bounds();
    area.Encapsulate(CapsuleAt(to).bounds());
    // The margin takes in shapes just beside the straight path, which a push may move the capsule
    // against; nothing more is gathered during the move.
    area.Expand(0.1f);
    const Transform& own = mover_.transform();
    world_.Query(area, [&](Collider& collider, const WorldShape& shape) {
        if (!collider.isTrigger() && !collider.transform().IsChildOf(own)) obstacles_.push_back(shape);
        return true;
    });
}

bool SlideSolver::Accepts(const Vector3& centre, const Vector3& motion) {
    const bool finite = std::isfinite(centre.x) && std::isfinite(centre.y) && std::isfinite(centre.z) &&
                        std::isfinite(motion.x) && std::isfinite(motion.y) && std::isfinite(motion.z);
    return finite && glm::length(motion) <= kMaxMotion;
}

// Steps no longer than half the radius: the capsule can sink at most that far into anything
// before being pushed out, so it never passes through a wall or a floor.
SlideSolver::Result SlideSolver::Slide(const Vector3& centre, const Vector3& motion, Phase phase) {
    Result result;
    result.end = centre;
    const float length = glm::length(motion);
    // Returns the start position with no flags set, so a zero motion reports no contact even where
    // the capsule touches something.
    if (length <= 1e-7f || !Accepts(centre, motion)) return result;
    Gather(centre, centre + motion);
    const float stepLength = std::max(radius_ * 0.5f, 0.01f);
    // With a radius of 0.5 and a motion of 1.1, steps may be 0.25 long: 4.4 rounds up to 5 steps
    // of 0.22.
    const int steps = std::clamp(int(std::ceil(length / stepLength)), 1, kMaxSteps);
    const Vector3 step = motion / float(steps);
    for (int i = 0; i < steps; ++i) {
        result.end += step;
        Resolve(result.end, phase, result);
    }
    return result;
}

void SlideSolver::Resolve(Vector3& centre, Phase phase, Result& result) const {
    // A push out of one shape can lead into another, so passes repeat until one finds nothing to
    // push, or the passes run out.
    for (int pass = 0; pass < kPasses; ++pass) {
        bool pushed = false;
        for (const WorldShape& obstacle : obstacles_) {
            const auto contact = ShapeQuery::Penetration(CapsuleAt(centre), obstacle);
            if (!contact || contact->depth <= kTolerance) continue;
            centre += Push(*contact, phase, result);
            pushed = true;
        }
        if (!pushed) return;
    }
}

Vector3 SlideSolver::Push(const ShapeQuery::Contact& contact, Phase phase, Result& result) const {
    const Vector3& normal = contact.normal;
    const float depth = contact.depth;
    const bool below = normal.y > kFloorNormalY;
    const bool walkable = normal.y >= minWalkableNormalY_;
    const bool standing = below && (walkable || contact.surface.y >= minWalkableNormalY_);
    result.flags |=
        below ? CollisionFlags::Below : (normal.y < -kFloorNormalY ? CollisionFlags::Above : CollisionFlags::Sides);
    if (standing) {
        result.landed = true;
        result.support = std::max(result.support, contact.point.y);
    }
    if (below && !standing) result.steepBelow = true;
    // The rise is longer than the depth, so that its part along the normal clears the overlap:
    // depth 0.1 with normal.y 0.8 lifts by 0.125.
    if (phase == Phase::Down && standing) return Vector3(0.0f, depth / normal.y, 0.0f);
    const Vector3 across(normal.x, 0.0f, normal.z);
    const float across2 = glm::dot(across, across);
    if (phase == Phase::Across && !walkable && normal.y > -kFloorNormalY && across2 > 0.04f) {
        result.blocked = true;
        // Lengthened in the same way, but level: depth 0.09 with a normal of 0.6 across gives 0.09
        // / 0.36 * 0.6 = 0.15. The 0.04 bound above keeps this within five times the depth.
        return across * (depth / across2);
    }
    return normal * depth;
}

}  // namespace engine
