#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Core/Event.h"
#include "Core/Ref.h"
#include "Core/System.h"
#include "Navigation/NavMesh.h"
#include "Scenes/Scene.h"

namespace engine {

class NavMeshAgent;

// Builds the navigation mesh of each scene that loads from that scene's solid scenery (colliders
// that are not triggers, not character movers and not part of a rigidbody or an agent), and
// moves every enabled agent once a frame after routines.
class NavigationSystem : public System {
public:
    NavigationSystem();
    ~NavigationSystem() override;
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    static NavigationSystem* Current();

    // Replaces the mesh with one built from the scene as it stands now.
    void Build(Scene scene);
    // Nothing when the last build found nothing walkable.
    const NavMesh* mesh() const { return mesh_.get(); }
    // Changes with every build, so agents know to find their place again.
    uint64_t generation() const { return generation_; }

    void Add(NavMeshAgent& agent);
    void Remove(NavMeshAgent& agent);

    void OnAfterRoutines() override;

private:
    std::unique_ptr<NavMesh> mesh_;
    uint64_t generation_ = 0;
    std::vector<Ref<NavMeshAgent>> agents_;
    ListenerToken sceneLoaded_;
};

}  // namespace engine
