/*
 * Moves an object along the navigation mesh towards a destination. SetDestination just records a
 * goal; the next Advance plans the path and then steers along its corners, turning the object to
 * face its motion. EnsurePlaced guards both entry points: it ties the agent to a polygon of the
 * current mesh and notices when the mesh was replaced or the object was moved from outside. For
 * that, the code that writes the transform must store its version afterwards.
 */
#include "Navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Core/Types.h"
#include "Navigation/NavigationSystem.h"

namespace engine {
namespace {

constexpr float kSameGoal = 1e-3f;
// Counts the agents alive, kept by the constructor and destructor.
size_t existing = 0;

const NavMesh* CurrentMesh() {
    NavigationSystem* navigation = NavigationSystem::Current();
    return navigation ? navigation->mesh() : nullptr;
}

uint64_t CurrentGeneration() {
    NavigationSystem* navigation = NavigationSystem::Current();
    return navigation ? navigation->generation() : 0;
}

}  // namespace

NavMeshAgent::NavMeshAgent() { ++existing; }

NavMeshAgent::~NavMeshAgent() { --existing; }

size_t NavMeshAgent::count() { return existing; }

// How far from the mesh a position may be and still be placed on it: room for a destination
// given at a walker's centre rather than its feet.
Vector3 NavMeshAgent::Reach() { return Vector3(2.0f, 2.5f, 2.0f); }

bool NavMeshAgent::SetDestination(const Vector3& target) {
    const NavMesh* mesh = CurrentMesh();
    // This fails on a null mesh, so `mesh` can be used freely below.
    if (!EnsurePlaced(mesh, CurrentGeneration())) {
        WarnOffMesh();
        return false;
    }
    Vector3 onMesh;
    NavMesh::PolyRef poly = 0;
    // A target too far from the mesh is refused before the earlier destination is overwritten.
    if (!mesh->Nearest(target, Reach(), onMesh, poly)) return false;
    destination_ = target;
    hasDestination_ = true;
    // Asking again for the same goal keeps the present path, so a caller may repeat its request
    // every frame without a new search.
    if (hasPath() && goalPoly_ == poly && glm::length(onMesh - goal_) < kSameGoal) return true;
    goal_ = onMesh;
    goalPoly_ = poly;
    wantsPath_ = true;
    return true;
}

Vector3 NavMeshAgent::destination() const { return hasDestination_ ? destination_ : transform().position(); }

// Measured along the path, not straight: from (0, 0) by way of (3, 0) to (3, 4) it gives 3 + 4 =
// 7. It is 0 while a first path is still waiting to be planned.
float NavMeshAgent::remainingDistance() const {
    if (corners_.empty()) return 0.0f;
    float length = glm::length(corners_.front() - position_);
    for (size_t i = 1; i < corners_.size(); ++i) length += glm::length(corners_[i] - corners_[i - 1]);
    return length;
}

bool NavMeshAgent::Warp(const Vector3& position) {
    const NavMesh* mesh = CurrentMesh();
    if (!mesh || !Place(*mesh, position)) return false;
    // Recording the generation keeps the next EnsurePlaced from placing the agent a second time.
    meshGeneration_ = CurrentGeneration();
    corners_.clear();
    wantsPath_ = false;
    return true;
}

void NavMeshAgent::OnEnable() {
    // The object or the mesh may have changed while the agent was disabled, so it is placed
    // afresh. A path it still holds is then planned again.
    placed_ = false;
    if (NavigationSystem* navigation = NavigationSystem::Current()) navigation->Add(*this);
}

void NavMeshAgent::OnDisable() {
    velocity_ = Vector3(0.0f);
    currentSpeed_ = 0.0f;
    if (NavigationSystem* navigation = NavigationSystem::Current()) navigation->Remove(*this);
}

void NavMeshAgent::Advance(const NavMesh* mesh, uint64_t meshGeneration, float dt) {
    // Cleared up front, so a frame without movement reports no velocity.
    velocity_ = Vector3(0.0f);
    if (!EnsurePlaced(mesh, meshGeneration)) {
        // An agent that has nowhere to go may stand off the mesh without a warning.
        if (wantsPath_ || hasPath()) WarnOffMesh();
        return;
    }
    if (wantsPath_) Plan(*mesh);
    // Steer divides by dt, so a paused frame can plan a path but not move.
    if (dt > 0.0f) Steer(*mesh, dt);
}

// Finds its place again after a new mesh, or after something else moved its object.
bool NavMeshAgent::EnsurePlaced(const NavMesh* mesh, uint64_t meshGeneration) {
    if (!mesh) return false;
    // The agent stores the transform's version after its own writes, so a different version means
    // that something else changed it.
    if (placed_ && meshGeneration_ == meshGeneration && transform().version() == transformVersion_) return true;
    // Read before the corners are cleared, since the old path is what shows that there was a goal.
    const bool keepGoal = hasPath() || wantsPath_;
    // Polygon references belong to the mesh that gave them, so a new generation forces a fresh
    // lookup of the goal below.
    if (meshGeneration_ != meshGeneration) goalPoly_ = 0;
    meshGeneration_ = meshGeneration;
    if (!Place(*mesh, transform().position())) return false;
    corners_.clear();
    // If the new mesh has no floor near the destination, the request is dropped and the agent
    // stays where it was placed.
    if (keepGoal) wantsPath_ = goalPoly_ != 0 || mesh->Nearest(destination_, Reach(), goal_, goalPoly_);
    return true;
}

bool NavMeshAgent::Place(const NavMesh& mesh, const Vector3& near) {
    // A failure leaves placed_ false, so the next call tries again.
    placed_ = mesh.Nearest(near, Reach(), position_, poly_);
    if (!placed_) return false;
    currentSpeed_ = 0.0f;
    transform().SetPosition(position_);
    transformVersion_ = transform().version();
    return true;
}

void NavMeshAgent::Plan(const NavMesh& mesh) {
    wantsPath_ = false;
    // A failed search clears its request too, so it is not repeated every frame.
    if (!mesh.FindPath(poly_, position_, goalPoly_, goal_, corners_)) corners_.clear();
}

// Speeds towards `speed`, slowing in time to stop `stoppingDistance` short of the end.
void NavMeshAgent::Steer(const NavMesh& mesh, float dt) {
    const float remaining = remainingDistance();
    const float toStop = std::max(0.0f, remaining - stoppingDistance);
    float wanted = 0.0f;
    // From v² = 2ad, the highest speed that can still brake in the distance left: with
    // acceleration 8 and 1 unit to go it is 4, with 0.25 units it is 2.
    if (!isStopped && toStop > 0.0f) wanted = std::min(speed, std::sqrt(2.0f * acceleration * toStop));
    currentSpeed_ = math::MoveTowards(currentSpeed_, wanted, acceleration * dt);
    float step = currentSpeed_ * dt;
    // The cap prevents passing the stopping point. A stopped agent has no such cap and coasts
    // along the path while it brakes.
    if (!isStopped) step = std::min(step, toStop);
    if (step <= 0.0f) return;
    Vector3 target = position_;
    size_t passed = 0;
    // One step may pass several corners: with a step of 3, a corner 2 away and the next 5 further
    // on, the target lies 1 unit past the first corner.
    while (step > 0.0f && passed < corners_.size()) {
        const Vector3 toCorner = corners_[passed] - target;
        const float length = glm::length(toCorner);
        if (length <= step) {
            target = corners_[passed++];
            step -= length;
            continue;
        }
        target += toCorner * (step / length);
        step = 0.0f;
    }
    corners_.erase(corners_.begin(), corners_.begin() + long(passed));
    const Vector3 previous = position_;
    position_ = mesh.MoveAlongSurface(poly_, position_, target);
    // Uses the distance really covered, which is shorter than the step when the mesh edge blocks
    // the way.
    velocity_ = (position_ - previous) / dt;
    transform().SetPosition(position_);
    Turn(dt);
    // Stored after both the move and the turn; otherwise the next frame would take them for
    // outside changes and plan again.
    transformVersion_ = transform().version();
}

void NavMeshAgent::Turn(float dt) {
    const Vector3 heading(velocity_.x, 0.0f, velocity_.z);
    // Almost no level movement gives no usable direction, so the object keeps its facing.
    if (glm::length(heading) < 1e-3f) return;
    const Vector3 euler = transform().eulerAngles();
    const float wanted = glm::degrees(std::atan2(heading.x, heading.z));
    // The difference takes the short way round: from 350 to 10 degrees is +20, which an
    // angularSpeed of 120 and dt 0.1 limit to 12.
    const float turn = std::clamp(math::DeltaAngle(euler.y, wanted), -angularSpeed * dt, angularSpeed * dt);
    transform().SetEulerAngles({euler.x, euler.y + turn, euler.z});
}

void NavMeshAgent::WarnOffMesh() {
    // Advance may get here every frame, so the flag keeps the log to one warning.
    if (warned_) return;
    warned_ = true;
    Debug::LogWarning("NavMeshAgent on '" + gameObject().name + "' is not on a navigation mesh and stays put");
}

// Lists the tuning values by name; path and placement are run-time state and are left out.
void NavMeshAgent::Describe(TypeBuilder<NavMeshAgent>& t) {
    t.Field("speed", &NavMeshAgent::speed);
    t.Field("acceleration", &NavMeshAgent::acceleration);
    t.Field("angularSpeed", &NavMeshAgent::angularSpeed);
    t.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    t.Field("isStopped", &NavMeshAgent::isStopped);
}

ENGINE_REGISTER_TYPE(NavMeshAgent, Behaviour);

}  // namespace engine
