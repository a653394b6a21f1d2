#pragma once

#include <memory>
#include <vector>

#include "Core/Ref.h"
#include "Core/Scheduler.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;

// Owns every game object and runs the lifecycle: activation, the start list, the update
// passes and deferred destruction.
class World {
public:
    World();
    ~World();

    static World& Current();
    static bool Exists();

    GameObject* CreateObject();
    // Objects created while a batch (WorldBatch) is open exist but wake only when the batch
    // commits: Awake and OnEnable then run object by object in hierarchy order.
    bool batchOpen() const { return batchDepth_ > 0; }
    // The scene that objects created at the root join; the scene manager sets it.
    int creationScene() const { return creationScene_; }
    void SetCreationScene(int handle) { creationScene_ = handle; }

    void OnComponentAdded(GameObject& object, Component& component);
    void OnActiveChanged(GameObject& object);
    void OnEnabledChanged(Behaviour& behaviour);

    void Destroy(Object& object, float delay);
    void DestroyImmediate(Object& object);
    bool IsBeingDestroyed(const GameObject& object) const;

    // Frame phases.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunGUI();
    void FlushDestroyed();
    static constexpr int kDestroyPassLimit = 16;
    void DestroyAll();

    Scheduler& scheduler() { return scheduler_; }
    const std::vector<GameObject*>& objects() const { return objects_; }
    size_t behaviourCount() const { return behaviours_.size(); }

private:
    friend class WorldBatch;
    struct PendingDestroy {
        Ref<Object> object;
        double due;
    };

    void BeginBatch();
    void CommitBatch();
    // Deletes what the batch created, silently.
    void DiscardBatch();
    void Admit(GameObject& object);
    void RefreshSubtree(GameObject& root);
    void Refresh(Behaviour& behaviour);
    void SetLive(Behaviour& behaviour, bool live);
    void DestroyObjectTree(GameObject& root);
    void DestroyComponent(Component& component);
    void Forget(GameObject& object);
    void Compact();

    std::vector<std::unique_ptr<GameObject>> owned_;
    std::vector<GameObject*> objects_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Ref<Behaviour>> pendingStarts_;
    std::vector<GameObject*> batch_;
    std::vector<PendingDestroy> destroyQueue_;
    Scheduler scheduler_;
    int batchDepth_ = 0;
    int creationScene_ = 0;
    size_t holes_ = 0;
};

}  // namespace engine
