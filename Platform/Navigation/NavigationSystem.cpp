/*
 * Records the solid shapes of each loaded scene, turns them into a navigation mesh when one is
 * first asked for, and advances the registered agents on it every frame. Loading a scene triggers
 * the recording through a listener held for this object's lifetime. The generation number passed
 * to each agent tells it when the mesh has been replaced.
 */
#include "Navigation/NavigationSystem.h"

#include <algorithm>
#include <string>

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Navigation/NavMeshAgent.h"
#include "Navigation/NavMeshGeometry.h"
#include "Physics/CharacterController.h"
#include "Physics/PhysicsWorld.h"
#include "Scenes/SceneManager.h"
#include "Time/Time.h"

namespace engine {
namespace {

NavigationSystem* current = nullptr;

bool PartOfAgent(const Collider& collider) {
    // With no agents at all, this spares every collider the walk up its parents.
    if (NavMeshAgent::count() == 0) return false;
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        if (t->gameObject().GetComponent<NavMeshAgent>()) return true;
    }
    return false;
}

bool IsScenery(const Collider& collider, int sceneHandle) {
    if (collider.isTrigger() || collider.gameObject().sceneHandle() != sceneHandle) return false;
    if (collider.As<CharacterController>() || collider.attachedRigidbody()) return false;
    return !PartOfAgent(collider);
}

}  // namespace

NavigationSystem::NavigationSystem() {
    current = this;
    sceneLoaded_ = SceneManager::sceneLoaded.AddListener([this](Scene scene, LoadSceneMode) { Build(scene); });
}

NavigationSystem::~NavigationSystem() {
    SceneManager::sceneLoaded.RemoveListener(sceneLoaded_);
    // Clears the pointer only if it still names this instance, so a newer system stays current.
    if (current == this) current = nullptr;
}

NavigationSystem* NavigationSystem::Current() { return current; }

void NavigationSystem::Build(Scene scene) {
    // Counts up before the physics check, so agents learn that the old mesh is gone even when no
    // new one follows.
    ++generation_;
    mesh_.reset();
    pending_ = false;
    pendingShapes_.clear();
    PhysicsWorld* physics = PhysicsWorld::Current();
    if (!physics) return;
    physics->Sync();
    pending_ = true;
    physics->ForEach([&](Collider& collider, const WorldShape& shape) {
        if (IsScenery(collider, scene.handle())) pendingShapes_.push_back(shape);
        return true;
    });
    // Without live agents the shapes stay pending, and the first call to mesh() builds from them.
    if (!HasAgents()) return;
    if (!mesh()) {
        Debug::LogWarning("Scene '" + scene.name() + "' has nothing walkable: no navigation mesh, its agents stay put");
    }
}

const NavMesh* NavigationSystem::mesh() {
    if (pending_) {
        NavMeshGeometry geometry;
        for (const WorldShape& shape : pendingShapes_) geometry.Add(shape);
        mesh_ = cache_.Get(geometry);
        // Cleared even when the cache returns nothing, so a scene without floors is not tried
        // again each frame.
        pending_ = false;
        pendingShapes_.clear();
    }
    return mesh_.get();
}

bool NavigationSystem::HasAgents() const {
    return std::any_of(agents_.begin(), agents_.end(), [](const Ref<NavMeshAgent>& a) { return bool(a); });
}

void NavigationSystem::Add(NavMeshAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), Ref<NavMeshAgent>(&agent)) == agents_.end())
        agents_.emplace_back(&agent);
}

void NavigationSystem::Remove(NavMeshAgent& agent) {
    const Ref<NavMeshAgent> ref(&agent);
    // Also drops references to agents that no longer exist.
    std::erase_if(agents_, [&](const Ref<NavMeshAgent>& a) { return !a || a == ref; });
}

void NavigationSystem::OnAfterRoutines() {
    if (agents_.empty()) return;
    const float dt = Time::deltaTime();
    // Iterates over a copy, so agents may be added or removed while others advance. One destroyed
    // meanwhile resolves to null and is skipped; one added waits until the next frame.
    const std::vector<Ref<NavMeshAgent>> agents = agents_;
    for (const Ref<NavMeshAgent>& ref : agents) {
        NavMeshAgent* agent = ref.TryGet();
        if (agent && agent->isActiveAndEnabled()) agent->Advance(mesh(), generation_, dt);
    }
}

ENGINE_REGISTER_SYSTEM(NavigationSystem, SystemOrder::Navigation);

}  // namespace engine
