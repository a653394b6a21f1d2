#pragma once

#include <cstdint>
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
    // Every object in the world, in the order it joined.
    const std::vector<GameObject*>& objects();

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
    // The behaviours that override one per-frame callback, in creation order; destroyed ones
    // leave a hole until the next compaction. A pass reads only `callees`, which holds each
    // behaviour while it is live and started and null otherwise, so it steps through a list as
    // dense as a plain array of pointers; `items` names the behaviour for an error report.
    struct CallbackEntry {
        Behaviour* behaviour = nullptr;
        uint64_t id = 0;
        uint32_t slot = 0;
    };
    struct CallbackList {
        std::vector<CallbackEntry> items;
        std::vector<Behaviour*> callees;
        size_t holes = 0;
    };
    static constexpr int kLists = 3;

    void Admit(GameObject& object);
    void Enlist(Behaviour& behaviour);
    void Delist(Behaviour& behaviour);
    void UpdateRunnable(Behaviour& behaviour);
    template <class F>
    void Dispatch(int list, const char* callback, F&& call);
    void RefreshSubtree(GameObject& root);
    void Refresh(Behaviour& behaviour);
    void SetLive(Behaviour& behaviour, bool live);
    void DestroyObjectTree(GameObject& root);
    // Deletes an object. Its places in objects_ and owned_ become holes, so destroying k objects
    // costs O(k) however many there are; the holes close before objects() is read, and in owned_
    // once they are half of it.
    void Release(GameObject& object);
    void CloseObjectHoles();
    void CloseOwnedHoles();
    void DestroyComponent(Component& component);
    void Forget(GameObject& object);
    void Compact();

    std::vector<std::unique_ptr<GameObject>> owned_;
    std::vector<GameObject*> objects_;
    std::size_t ownedHoles_ = 0;
    std::size_t objectHoles_ = 0;
    CallbackList lists_[kLists];
    std::vector<Ref<Behaviour>> pendingStarts_;
    std::vector<GameObject*> batch_;
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<Ref<GameObject>> refreshObjects_;
    std::vector<Ref<Behaviour>> refreshBehaviours_;
    Scheduler scheduler_;
    int batchDepth_ = 0;
    int creationScene_ = 0;
};

}  // namespace engine
