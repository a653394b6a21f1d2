#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Core/Behaviour.h"
#include "Core/Math.h"
#include "Navigation/NavMesh.h"

namespace engine {

template <class T>
class TypeBuilder;

// Moves its object along the navigation mesh towards a destination, on scaled time: it speeds
// up and slows down at `acceleration`, brakes to stop `stoppingDistance` short of the goal and
// turns to face where it goes at `angularSpeed`. A new destination is planned for on the next
// frame, so following a moving target means setting it again as the target moves. Without a
// mesh under it the agent stays where it is.
class NavMeshAgent : public Behaviour {
public:
    float speed = 3.5f;
    float acceleration = 8.0f;
    // Degrees per second.
    float angularSpeed = 120.0f;
    float stoppingDistance = 0.0f;
    // Brakes to a halt and holds its path until cleared.
    bool isStopped = false;

    NavMeshAgent();
    ~NavMeshAgent() override;
    // How many agents exist, enabled or not, on any object.
    static size_t count();

    // False when no part of the mesh lies near `target`.
    bool SetDestination(const Vector3& target);
    // Where it was last sent; its own position before that.
    Vector3 destination() const;
    // Along the planned path; 0 without one.
    float remainingDistance() const;
    bool hasPath() const { return !corners_.empty(); }
    Vector3 velocity() const { return velocity_; }
    // Puts the agent on the mesh at the point nearest `position`, forgetting its path.
    bool Warp(const Vector3& position);

    void OnEnable() override;
    void OnDisable() override;

    // Called by the navigation system once a frame.
    void Advance(const NavMesh* mesh, uint64_t meshGeneration, float dt);

    static void Describe(TypeBuilder<NavMeshAgent>& t);

private:
    bool Place(const NavMesh& mesh, const Vector3& near);
    bool EnsurePlaced(const NavMesh* mesh, uint64_t meshGeneration);
    void Plan(const NavMesh& mesh);
    void Steer(const NavMesh& mesh, float dt);
    void Turn(float dt);
    void WarnOffMesh();
    static Vector3 Reach();

    Vector3 destination_{0.0f};
    Vector3 position_{0.0f};
    Vector3 velocity_{0.0f};
    NavMesh::PolyRef poly_ = 0;
    NavMesh::PolyRef goalPoly_ = 0;
    Vector3 goal_{0.0f};
    std::vector<Vector3> corners_;
    float currentSpeed_ = 0.0f;
    uint64_t meshGeneration_ = 0;
    uint64_t transformVersion_ = 0;
    bool placed_ = false;
    bool wantsPath_ = false;
    bool warned_ = false;
    bool hasDestination_ = false;
};

}  // namespace engine
