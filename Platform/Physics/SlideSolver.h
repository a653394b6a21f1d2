#pragma once

#include <cmath>
#include <vector>

#include "Core/Math.h"
#include "Physics/CharacterController.h"
#include "Physics/ShapeQuery.h"
#include "Physics/WorldShape.h"

namespace engine {

class PhysicsWorld;

// Moves a character's capsule through the solid colliders in short steps, pushing it out of
// whatever it entered after each one. How a push works depends on the direction of travel:
// going across, a floor or walkable slope lifts the capsule and anything steeper stops it
// sideways; coming down onto a walkable surface (or the edge of one) lifts it straight up, so it
// stands without sliding, while anything steeper lets it slide off.
class SlideSolver {
public:
    enum class Phase { Across, Up, Down };
    struct Result {
        Vector3 end{0.0f};
        CollisionFlags flags = CollisionFlags::None;
        // Going across, something too steep to walk on stopped the capsule.
        bool blocked = false;
        // Touched a walkable floor, or something below too steep to stand on.
        bool landed = false;
        bool steepBelow = false;
        // The highest point of anything the capsule stood on.
        float support = -INFINITY;
    };

    // Farther than anything of a game moves in one step: a longer motion, or a motion or place
    // that is not finite, comes of a fault upstream and moves nothing.
    static constexpr float kMaxMotion = 1000.0f;
    static bool Accepts(const Vector3& centre, const Vector3& motion);

    // The least upward normal of a surface walkable under a slope limit.
    static float MinWalkableNormalY(float slopeLimitDegrees);

    // `capsule` is the mover's shape where it stands; the solver keeps `skin` away from obstacles.
    // `obstacles` is the mover's own buffer, kept between moves so that a move allocates nothing.
    SlideSolver(PhysicsWorld& world, const CharacterController& mover, const WorldShape& capsule, float skin,
                float minWalkableNormalY, std::vector<WorldShape>& obstacles);

    Result Slide(const Vector3& centre, const Vector3& motion, Phase phase);
    // From the capsule's centre down to the floor it stands on.
    float footOffset() const { return lowEnd_.y - radius_; }

private:
    void Gather(const Vector3& from, const Vector3& to);
    void Resolve(Vector3& centre, Phase phase, Result& result) const;
    Vector3 Push(const ShapeQuery::Contact& contact, Phase phase, Result& result) const;
    WorldShape CapsuleAt(const Vector3& centre) const;

    PhysicsWorld& world_;
    const CharacterController& mover_;
    Vector3 lowEnd_{0.0f};
    Vector3 highEnd_{0.0f};
    float radius_ = 0.0f;
    float minWalkableNormalY_ = 0.0f;
    std::vector<WorldShape>& obstacles_;
};

}  // namespace engine
