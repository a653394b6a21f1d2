/*
 * Answers sphere and ray queries by bringing the current PhysicsWorld up to date, letting it find
 * candidates, and filtering those by layer and trigger flag. Both sphere queries go through one
 * helper and differ in whether their visitor stops at the first accepted collider. The ray query
 * visits all its candidates and keeps the nearest hit itself. Without a current world, a query
 * finds nothing.
 */
#include "Physics/Physics.h"

#include "Core/GameObject.h"
#include "Physics/Collider.h"
#include "Physics/PhysicsWorld.h"
#include "Physics/ShapeQuery.h"

namespace engine {
namespace {

bool Accepts(const Collider& collider, LayerMask mask, QueryTriggerInteraction triggers) {
    if (!mask.Contains(collider.gameObject().layer)) return false;
    return triggers == QueryTriggerInteraction::Collide || !collider.isTrigger();
}

// Visits the accepted colliders that overlap the sphere until visit returns false.
template <class F>
void ForEachInSphere(const Vector3& position, float radius, LayerMask mask, QueryTriggerInteraction triggers,
                     F&& visit) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) return;
    world->Sync();
    // The filter runs on the overlaps the world keeps for the last sphere, so calls with different
    // masks can share one search. A rejected collider yields true, which moves on to the next.
    world->QuerySphere(position, radius,
                       [&](Collider& collider) { return !Accepts(collider, mask, triggers) || visit(collider); });
}

}  // namespace

bool Physics::CheckSphere(const Vector3& position, float radius, LayerMask layerMask,
                          QueryTriggerInteraction triggers) {
    bool found = false;
    ForEachInSphere(position, radius, layerMask, triggers, [&](Collider&) {
        found = true;
        return false;
    });
    return found;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, LayerMask layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    ForEachInSphere(position, radius, layerMask, triggers, [&](Collider& collider) {
        found.push_back(&collider);
        return true;
    });
    return found;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    const float length = glm::length(direction);
    // Written as a negation so that a NaN distance is turned away too, while infinity passes. The
    // length test keeps a zero direction out of the division below.
    if (!world || length <= 1e-12f || !(maxDistance >= 0.0f)) return false;
    world->Sync();
    const Vector3 unit = direction / length;
    float nearest = maxDistance;
    bool found = false;
    // The world holds `nearest` by reference, so each hit shortens the rest of the walk: after a
    // hit at 4 on a ray of 10, later boxes are tested only up to 4.
    world->QueryRay(origin, unit, nearest, [&](Collider& collider, const WorldShape& shape) {
        if (!Accepts(collider, layerMask, triggers)) return true;
        const auto meets = ShapeQuery::Raycast(origin, unit, nearest, shape);
        if (!meets) return true;
        nearest = meets->distance;
        // Distances run along the unit vector, so a direction of (0, 0, 5) does not stretch them.
        // With no hit, the caller's `hit` keeps its old contents.
        hit = {origin + unit * meets->distance, meets->normal, meets->distance, &collider};
        found = true;
        return true;
    });
    return found;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

}  // namespace engine
