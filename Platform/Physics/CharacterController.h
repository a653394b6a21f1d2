#pragma once

#include <cstdint>
#include <vector>

#include "Physics/Collider.h"
#include "Physics/PhysicsWorld.h"
#include "Physics/WorldShape.h"

namespace engine {

class SlideSolver;

// Which sides of the mover touched something during a Move.
enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(uint8_t(a) | uint8_t(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(uint8_t(a) & uint8_t(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }

// An upright capsule that moves only when told to, sliding along what it meets: walls stop it
// and it slides along them, floors hold it, slopes up to `slopeLimit` degrees and steps up to
// `stepOffset` high are climbed. It keeps `skinWidth` away from solid colliders. It applies no
// gravity of its own: the caller moves it down.
class CharacterController : public Collider {
public:
    CharacterController();

    CollisionFlags Move(const Vector3& motion);

    bool isGrounded() const { return isGrounded_; }
    // What the moves of the current frame added up to, per second of the frame's scaled time.
    Vector3 velocity() const { return velocity_; }
    CollisionFlags collisionFlags() const { return collisionFlags_; }

    float height() const { return height_; }
    void SetHeight(float height);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float slopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees);
    float stepOffset() const { return stepOffset_; }
    void SetStepOffset(float offset);
    float skinWidth() const { return skinWidth_; }
    void SetSkinWidth(float width);

    WorldShape worldShape() const override;

    static void Describe(TypeBuilder<CharacterController>& t);

private:
    // A move that slid the capsule: where it started, what it was asked and what came of it. The
    // same move from the same place among the same colliders comes out the same, so a walker
    // that stands and presses itself into the floor every frame slides once.
    struct KeptMove {
        PhysicsWorld::Stamp stamp;
        WorldShape capsule;
        Vector3 motion{0.0f};
        float skinWidth = 0.0f;
        float slopeLimit = 0.0f;
        float stepOffset = 0.0f;
        Vector3 moved{0.0f};
        CollisionFlags flags = CollisionFlags::None;

        bool Answers(const KeptMove& asked) const;
    };

    Vector3 Slide(PhysicsWorld& world, const WorldShape& capsule, const Vector3& motion, CollisionFlags& flags);
    Vector3 MoveAcross(SlideSolver& solver, const Vector3& from, const Vector3& motion, CollisionFlags& flags) const;
    void Record(const Vector3& moved, CollisionFlags flags);

    float height_ = 2.0f;
    float radius_ = 0.5f;
    float slopeLimit_ = 45.0f;
    // Of slopeLimit_, worked out when it is set rather than on every move.
    float minWalkableNormalY_;
    float stepOffset_ = 0.3f;
    float skinWidth_ = 0.08f;
    bool isGrounded_ = false;
    bool refusalLogged_ = false;
    CollisionFlags collisionFlags_ = CollisionFlags::None;
    Vector3 velocity_{0.0f};
    Vector3 frameMotion_{0.0f};
    uint64_t motionFrame_ = UINT64_MAX;
    std::vector<WorldShape> obstacles_;
    KeptMove kept_;
};

}  // namespace engine
