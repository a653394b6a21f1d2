/*
 * Turns each requested motion into a slide of the controller's world capsule and moves the
 * transform by the offset that comes out. The horizontal part goes first, with a step attempt
 * where it is blocked, and the vertical part starts from where that ended. The inputs and outcome
 * of the last slide are kept, so an identical request is answered without building a solver.
 * Record then derives velocity and grounded state from the outcome.
 */
#include "Physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Core/Types.h"
#include "Physics/PhysicsWorld.h"
#include "Physics/ShapeBasis.h"
#include "Physics/SlideSolver.h"
#include "Time/Time.h"

namespace engine {
namespace {

constexpr float kMinMotion = 1e-6f;
// The gain a step attempt must show to count, and the slack in its height test, so rounding does
// not turn away a step exactly stepOffset_ high.
constexpr float kMinProgress = 1e-4f;

}  // namespace

CollisionFlags CharacterController::Move(const Vector3& motion) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world || !isActiveAndEnabled()) {
        Debug::LogWarning("CharacterController.Move called on an inactive controller ('" + gameObject().name + "')");
        return CollisionFlags::None;
    }
    // A refused motion returns before Record, so velocity, flags and grounded state stay those of
    // the last accepted move. The warning is logged once per controller.
    if (!SlideSolver::Accepts(transform().position(), motion)) {
        if (!refusalLogged_) {
            Debug::LogWarning("CharacterController.Move refused a motion that is not finite or longer than " +
                              std::to_string(int(SlideSolver::kMaxMotion)) + " m ('" + gameObject().name + "')");
        }
        refusalLogged_ = true;
        return CollisionFlags::None;
    }
    world->Sync();
    CollisionFlags flags = CollisionFlags::None;
    const Vector3 moved = Slide(*world, world->shapeOf(*this), motion, flags);
    // The result is the capsule's travel, not its place, so it applies to the transform whatever
    // offset the collider's center has.
    if (moved != Vector3(0.0f)) transform().SetPosition(transform().position() + moved);
    Record(moved, flags);
    return flags;
}

Vector3 CharacterController::Slide(PhysicsWorld& world, const WorldShape& capsule, const Vector3& motion,
                                   CollisionFlags& flags) {
    const Vector3 across(motion.x, 0.0f, motion.z);
    // The threshold also keeps the normalize in MoveAcross from dividing by a zero length.
    const bool goesAcross = glm::length(across) > kMinMotion;
    const bool goesUpOrDown = std::abs(motion.y) > kMinMotion;
    if (!goesAcross && !goesUpOrDown) return Vector3(0.0f);
    // A new setting that affects sliding must join this key and Answers, or an outdated result
    // would be returned. minWalkableNormalY_ is covered because it follows from slopeLimit_.
    const KeptMove asked{world.stamp(), capsule, motion, skinWidth_, slopeLimit_, stepOffset_};
    if (kept_.Answers(asked)) {
        flags = kept_.flags;
        return kept_.moved;
    }
    SlideSolver solver(world, *this, capsule, skinWidth_, minWalkableNormalY_, obstacles_);
    const Vector3 start = capsule.center;
    Vector3 end = start;
    if (goesAcross) end = MoveAcross(solver, end, across, flags);
    if (goesUpOrDown) {
        const auto phase = motion.y > 0.0f ? SlideSolver::Phase::Up : SlideSolver::Phase::Down;
        const auto vertical = solver.Slide(end, Vector3(0.0f, motion.y, 0.0f), phase);
        end = vertical.end;
        flags |= vertical.flags;
    }
    kept_ = asked;
    kept_.moved = end - start;
    kept_.flags = flags;
    return kept_.moved;
}

bool CharacterController::KeptMove::Answers(const KeptMove& asked) const {
    return asked.stamp == stamp && asked.capsule.a == capsule.a && asked.capsule.b == capsule.b &&
           asked.capsule.radius == capsule.radius && asked.motion == motion && asked.skinWidth == skinWidth &&
           asked.slopeLimit == slopeLimit && asked.stepOffset == stepOffset;
}

// Blocked by something too steep, it tries once more from `stepOffset` higher and keeps that
// only if it comes down farther along on a walkable floor no higher than `stepOffset`.
Vector3 CharacterController::MoveAcross(SlideSolver& solver, const Vector3& from, const Vector3& motion,
                                        CollisionFlags& flags) const {
    using Phase = SlideSolver::Phase;
    const auto plain = solver.Slide(from, motion, Phase::Across);
    const auto keepPlain = [&] {
        flags |= plain.flags;
        return plain.end;
    };
    if (!plain.blocked || stepOffset_ <= 0.0f) return keepPlain();
    const auto up = solver.Slide(from, Vector3(0.0f, stepOffset_, 0.0f), Phase::Up);
    const float rise = up.end.y - from.y;
    // Something overhead leaves no room to rise, so there is no step to try.
    if (rise <= kMinProgress) return keepPlain();
    const auto over = solver.Slide(up.end, motion, Phase::Across);
    // Goes down by the rise and skinWidth_ more: a free rise of 0.3 with a skin of 0.08 asks for
    // 0.38, so the probe can reach a floor slightly below the start.
    const auto down = solver.Slide(over.end, Vector3(0.0f, -(rise + skinWidth_), 0.0f), Phase::Down);
    const Vector3 heading = glm::normalize(motion);
    // Progress is measured along the requested heading, so sideways sliding does not count as
    // getting past the obstacle.
    const bool fartherAlong = glm::dot(down.end - from, heading) > glm::dot(plain.end - from, heading) + kMinProgress;
    const bool lowEnough = down.support - (from.y + solver.footOffset()) <= stepOffset_ + kMinProgress;
    if (!down.landed || down.steepBelow || !fartherAlong || !lowEnough) return keepPlain();
    // The flags of the plain slide and of the lift are dropped, so a climbed step reports neither
    // the block it got over nor a ceiling touched while rising.
    flags |= over.flags | down.flags;
    return down.end;
}

// Motion adds up over a frame's moves while the flags are the latest move's alone. Two moves of
// 0.05 in a frame of 0.02 s give a velocity of 5; a frame with no scaled time gives zero.
void CharacterController::Record(const Vector3& moved, CollisionFlags flags) {
    if (Time::frameCount() != motionFrame_) {
        motionFrame_ = Time::frameCount();
        frameMotion_ = Vector3(0.0f);
    }
    frameMotion_ += moved;
    velocity_ = Time::deltaTime() > 0.0f ? frameMotion_ / Time::deltaTime() : Vector3(0.0f);
    collisionFlags_ = flags;
    isGrounded_ = (flags & CollisionFlags::Below) != CollisionFlags::None;
}

// Always upright; the radius follows the larger horizontal scale and the height the vertical one.
WorldShape CharacterController::worldShape() const {
    const ShapeBasis basis(transform(), center());
    const float radius = std::abs(radius_) * std::max(basis.scale.x, basis.scale.z);
    // Half the distance between the cap centres: height 2 and radius 0.5 at scale 1 give 0.5. A
    // height below twice the radius gives zero, which leaves a sphere.
    const float half = std::max(0.0f, std::abs(height_) * basis.scale.y * 0.5f - radius);
    const Vector3 up(0.0f, half, 0.0f);
    return WorldShape::Capsule(basis.origin - up, basis.origin + up, radius);
}

void CharacterController::SetHeight(float height) {
    height_ = height;
    MarkShapeChanged();
}

void CharacterController::SetRadius(float radius) {
    radius_ = radius;
    MarkShapeChanged();
}

void CharacterController::SetSlopeLimit(float degrees) {
    slopeLimit_ = std::clamp(degrees, 0.0f, 180.0f);
    minWalkableNormalY_ = SlideSolver::MinWalkableNormalY(slopeLimit_);
}

// Relies on slopeLimit_ being declared before minWalkableNormalY_, so its default is already in
// place here.
CharacterController::CharacterController() : minWalkableNormalY_(SlideSolver::MinWalkableNormalY(slopeLimit_)) {}

// Step and skin do not enter worldShape, so neither setter marks the shape changed; the kept move
// compares both instead.
void CharacterController::SetStepOffset(float offset) { stepOffset_ = std::max(0.0f, offset); }

void CharacterController::SetSkinWidth(float width) { skinWidth_ = std::max(0.0f, width); }

// Hands over the setters rather than the fields, so writes through a property get the same
// clamping and shape marking.
void CharacterController::Describe(TypeBuilder<CharacterController>& t) {
    t.Property("height", &CharacterController::height, &CharacterController::SetHeight);
    t.Property("radius", &CharacterController::radius, &CharacterController::SetRadius);
    t.Property("slopeLimit", &CharacterController::slopeLimit, &CharacterController::SetSlopeLimit);
    t.Property("stepOffset", &CharacterController::stepOffset, &CharacterController::SetStepOffset);
    t.Property("skinWidth", &CharacterController::skinWidth, &CharacterController::SetSkinWidth);
}

ENGINE_REGISTER_TYPE(CharacterController, Collider);

}  // namespace engine
