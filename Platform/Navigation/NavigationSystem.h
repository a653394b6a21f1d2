#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Core/Event.h"
#include "Core/Ref.h"
#include "Core/System.h"
#include "Navigation/NavMesh.h"
#include "Navigation/NavMeshCache.h"
#include "Physics/WorldShape.h"
#include "Scenes/Scene.h"

namespace engine {

class NavMeshAgent;

// Gives each scene that loads the navigation mesh of that scene's solid scenery as it stood at
// the load (colliders that are not triggers, not character movers and not part of a rigidbody or
// an agent), and moves every enabled agent once a frame after routines. The mesh is built only
// once an agent needs it, and only once per distinct scenery.
class NavigationSystem : public System {
public:
    NavigationSystem();
    ~NavigationSystem() override;
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    static NavigationSystem* Current();

    // Replaces the mesh with the one of the scene's scenery as it stands now.
    void Build(Scene scene);
    // Nothing when the last build found nothing walkable.
    const NavMesh* mesh();
    const NavMeshCache& cache() const { return cache_; }
    // Changes with every build, so agents know to find their place again.
    uint64_t generation() const { return generation_; }

    void Add(NavMeshAgent& agent);
    void Remove(NavMeshAgent& agent);

    void OnAfterRoutines() override;

private:
    bool HasAgents() const;

    std::shared_ptr<const NavMesh> mesh_;
    // The shapes of the last load's scenery while its mesh is not needed yet: most loads have
    // no agent, so the triangles (and the key the cache finds them by) are made only on need.
    std::vector<WorldShape> pendingShapes_;
    bool pending_ = false;
    NavMeshCache cache_;
    uint64_t generation_ = 0;
    std::vector<Ref<NavMeshAgent>> agents_;
    ListenerToken sceneLoaded_;
};

}  // namespace engine
