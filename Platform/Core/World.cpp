/*
 * Owns the game objects and drives their behaviours from Awake to OnDestroy. A new object is
 * admitted at once or when its batch commits; Refresh then wakes its behaviours and sets whether
 * they are live, RunStarts starts the live ones, and Dispatch calls those both live and started.
 * Destroy only queues, and FlushDestroyed later tears the due objects down. Since a callback may
 * create or destroy objects, handles are held across callbacks and tested again, and removals
 * leave holes in the lists that are closed later, so that indices in use stay valid.
 */
#include "Core/World.h"

#include <algorithm>

#include "Core/Behaviour.h"
#include "Core/GameObject.h"
#include "Core/Guard.h"
#include "Core/Log.h"
#include "Time/Time.h"

namespace engine {
namespace {

World* current = nullptr;

// Calls one callback of a behaviour through the guard, naming it safely even when the callback
// destroyed its own object.
template <class F>
void Call(Behaviour& b, const char* callback, F&& f) {
    Ref<Behaviour> ref(&b);
    try {
        f();
    } catch (...) {
        const std::string name = ref ? ref->gameObject().name : std::string("destroyed object");
        Guard::Report(name, callback, std::current_exception());
    }
}

// Children come before their parent, so DestroyObjectTree disables and destroys from the leaves
// up.
void PostOrder(GameObject& root, std::vector<GameObject*>& out) {
    for (Transform* child : root.transform().children()) PostOrder(child->gameObject(), out);
    out.push_back(&root);
}

// Parents come before their children, so RefreshSubtree has a parent's active flag settled when it
// reaches the child.
void PreOrder(GameObject& root, std::vector<Ref<GameObject>>& out) {
    out.emplace_back(&root);
    for (Transform* child : root.transform().children()) PreOrder(child->gameObject(), out);
}

void AppendBehaviours(const GameObject& go, std::vector<Ref<Behaviour>>& out) {
    for (const auto& c : go.components()) {
        if (auto* b = c->As<Behaviour>()) out.emplace_back(b);
    }
}

// A copy made of handles, so a callback may add or remove components while the caller goes through
// it.
std::vector<Ref<Behaviour>> BehavioursOf(const GameObject& go) {
    std::vector<Ref<Behaviour>> out;
    AppendBehaviours(go, out);
    return out;
}

}  // namespace

World::World() { current = this; }

World::~World() {
    // A newer world may have taken the place since; destroying the older one must not clear it.
    if (current == this) current = nullptr;
}

// Needs a world: test Exists first when there may be none.
World& World::Current() { return *current; }
bool World::Exists() { return current != nullptr; }

GameObject* World::CreateObject() {
    auto object = std::unique_ptr<GameObject>(new GameObject());
    GameObject* raw = object.get();
    raw->ownedIndex_ = owned_.size();
    owned_.push_back(std::move(object));
    // An object in a batch is owned but not in the world, so component and activity changes on it
    // run no callbacks before CommitBatch.
    if (batchDepth_ > 0) {
        batch_.push_back(raw);
        return raw;
    }
    Admit(*raw);
    return raw;
}

void World::Admit(GameObject& object) {
    object.inWorld_ = true;
    object.worldIndex_ = objects_.size();
    objects_.push_back(&object);
    for (const auto& c : object.components()) {
        if (auto* b = c->As<Behaviour>()) Enlist(*b);
    }
}

// Bit k of the callback mask puts the behaviour in list k: a mask of 5 joins lists 0 and 2, Update
// and OnGUI. The two vectors of a list run in parallel; a callee stays null until its behaviour is
// live and started, which leaves Dispatch a single pointer to test.
void World::Enlist(Behaviour& b) {
    for (int k = 0; k < kLists; ++k) {
        if (!(b.callbacks_ & (1 << k))) continue;
        b.listIndex_[k] = lists_[k].items.size();
        lists_[k].items.push_back({&b, b.GetInstanceID(), b.slot()});
        lists_[k].callees.push_back(b.live_ && b.started_ ? &b : nullptr);
    }
}

void World::UpdateRunnable(Behaviour& b) {
    for (int k = 0; k < kLists; ++k) {
        if (b.listIndex_[k] != size_t(-1)) lists_[k].callees[b.listIndex_[k]] = b.live_ && b.started_ ? &b : nullptr;
    }
}

// Blanks the entries where they stand, because a Dispatch may be walking the list by index;
// Compact closes the gaps. The index of -1 makes a second call do nothing.
void World::Delist(Behaviour& b) {
    for (int k = 0; k < kLists; ++k) {
        if (b.listIndex_[k] == size_t(-1)) continue;
        lists_[k].items[b.listIndex_[k]] = CallbackEntry{};
        lists_[k].callees[b.listIndex_[k]] = nullptr;
        b.listIndex_[k] = size_t(-1);
        ++lists_[k].holes;
    }
}

void World::BeginBatch() { ++batchDepth_; }

void World::CommitBatch() {
    // Batches nest, and only the outermost commit admits the objects.
    if (--batchDepth_ > 0) return;
    std::vector<GameObject*> batch;
    batch.swap(batch_);
    // Handles are taken before any callback runs: an Awake may destroy roots still to be woken. A
    // parent not yet in the world can only be one of the batch, since nothing else stays outside.
    std::vector<Ref<GameObject>> roots;
    for (GameObject* go : batch) {
        const Transform* parent = go->transform().parent();
        if (go->destroying_) continue;
        if (!parent || parent->gameObject().inWorld_) roots.emplace_back(go);
    }
    std::vector<Ref<GameObject>> ordered;
    for (auto& root : roots) PreOrder(*root, ordered);
    // The whole batch enters the world before the first Awake, so a callback that reaches another
    // object of the batch finds it admitted.
    for (auto& go : ordered) Admit(*go);
    for (auto& root : roots) {
        if (GameObject* go = root.TryGet()) RefreshSubtree(*go);
    }
}

void World::DiscardBatch() {
    --batchDepth_;
    std::vector<GameObject*> batch;
    batch.swap(batch_);
    for (GameObject* go : batch) go->destroying_ = true;
    // All links are cut before the first release, since detaching reads the parent, which may
    // itself belong to the batch.
    for (GameObject* go : batch) go->transform().DetachFromParent();
    for (GameObject* go : batch) Release(*go);
    CloseOwnedHoles();
}

void World::OnComponentAdded(GameObject& object, Component& component) {
    auto* b = component.As<Behaviour>();
    // Behaviours of an object still in a batch are enlisted by Admit instead.
    if (!b || !object.inWorld_) return;
    Enlist(*b);
    Refresh(*b);
}

void World::OnActiveChanged(GameObject& object) {
    if (!object.inWorld_) return;
    RefreshSubtree(object);
}

void World::OnEnabledChanged(Behaviour& behaviour) {
    if (!behaviour.gameObject().inWorld_) return;
    Refresh(behaviour);
}

// Callbacks may activate other objects, whose refresh runs inside this one: each refresh works
// on its own end of the shared scratch lists, by index, and hands it back, so an object shown
// and hidden again and again allocates nothing.
void World::RefreshSubtree(GameObject& root) {
    const size_t first = refreshObjects_.size();
    PreOrder(root, refreshObjects_);
    const size_t end = refreshObjects_.size();
    // The flags of the whole subtree are settled before any behaviour is refreshed, so callbacks
    // see a consistent state.
    for (size_t i = first; i < end; ++i) {
        GameObject* go = refreshObjects_[i].TryGet();
        if (!go) continue;
        const Transform* parent = go->transform().parent();
        go->activeInHierarchy_ =
            go->activeSelf_ && go->inWorld_ && !go->destroying_ && (!parent || parent->gameObject().activeInHierarchy_);
    }
    for (size_t i = first; i < end; ++i) {
        GameObject* go = refreshObjects_[i].TryGet();
        if (!go) continue;
        const size_t firstBehaviour = refreshBehaviours_.size();
        AppendBehaviours(*go, refreshBehaviours_);
        const size_t endBehaviour = refreshBehaviours_.size();
        for (size_t j = firstBehaviour; j < endBehaviour; ++j) {
            if (Behaviour* b = refreshBehaviours_[j].TryGet()) Refresh(*b);
        }
        refreshBehaviours_.erase(refreshBehaviours_.begin() + std::ptrdiff_t(firstBehaviour), refreshBehaviours_.end());
    }
    refreshObjects_.erase(refreshObjects_.begin() + std::ptrdiff_t(first), refreshObjects_.end());
}

void World::Refresh(Behaviour& b) {
    Ref<Behaviour> ref(&b);
    GameObject& go = b.gameObject();
    if (!go.inWorld_ || go.destroying_) return;
    if (go.activeInHierarchy_ && !b.awoken_) {
        // Set before the call, so an Awake that causes another refresh of its own behaviour does
        // not run twice.
        b.awoken_ = true;
        Call(b, "Awake", [&] { b.Awake(); });
        if (!ref) return;
    }
    // Stops the behaviour's scheduled work when its object is inactive; disabling just the
    // behaviour does not stop it here.
    if (!go.activeInHierarchy_) scheduler_.StopAll(b);
    SetLive(b, b.awoken_ && b.enabled_ && go.activeInHierarchy_);
}

void World::SetLive(Behaviour& b, bool live) {
    if (b.live_ == live) return;
    // The new state is stored before the callback, so a callback that switches the behaviour again
    // works from the right value.
    b.live_ = live;
    UpdateRunnable(b);
    if (live) {
        // Switched off and on before its first start, a behaviour is queued twice; RunStarts tests
        // started_ and starts it once.
        if (!b.started_) pendingStarts_.emplace_back(&b);
        Call(b, "OnEnable", [&] { b.OnEnable(); });
        return;
    }
    Call(b, "OnDisable", [&] { b.OnDisable(); });
}

void World::RunStarts() {
    std::vector<Ref<Behaviour>> starts;
    // The queue is taken whole, so behaviours that go live during a Start wait for the next call.
    // One that is not live now is dropped, and SetLive queues it again when it is enabled.
    starts.swap(pendingStarts_);
    for (auto& ref : starts) {
        Behaviour* b = ref.TryGet();
        if (!b || b->started_ || !b->live_) continue;
        // Marked before Start runs, so the behaviour receives its frame callbacks even if Start
        // throws.
        b->started_ = true;
        UpdateRunnable(*b);
        Call(*b, "Start", [&] { b->Start(); });
    }
}

// A callback may create behaviours, which can move the lists: entries are read by index. One
// that destroys its own behaviour before it throws leaves a hole at its index, reported as such.
template <class F>
void World::Dispatch(int list, const char* callback, F&& call) {
    CallbackList& entries = lists_[list];
    // The count is fixed at the start: behaviours added during this pass are first called in the
    // next one. A callee cleared during the pass is skipped when its turn comes.
    const size_t count = entries.callees.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = entries.callees[i];
        if (!behaviour) continue;
        try {
            call(*behaviour);
        } catch (...) {
            const CallbackEntry& entry = entries.items[i];
            const bool alive = entry.behaviour && ObjectTable::IsAlive(entry.slot, entry.id);
            const std::string name = alive ? entry.behaviour->gameObject().name : std::string("destroyed object");
            Guard::Report(name, callback, std::current_exception());
        }
    }
}

void World::RunUpdates() {
    // The list numbers here and below are the bit positions in the behaviour's callback mask.
    Dispatch(0, "Update", [](Behaviour& b) { b.Update(); });
}

void World::RunLateUpdates() {
    Dispatch(1, "LateUpdate", [](Behaviour& b) { b.LateUpdate(); });
}

void World::RunGUI() {
    Dispatch(2, "OnGUI", [](Behaviour& b) { b.OnGUI(); });
}

void World::Destroy(Object& object, float delay) {
    // A negative delay counts as zero, and even then the object lives until the next flush. A
    // delay of 2 at time 10 is due at 12.
    destroyQueue_.push_back({&object, Time::timeAsDouble() + std::max(0.0f, delay)});
}

bool World::IsBeingDestroyed(const GameObject& object) const { return object.destroying_; }

void World::DestroyImmediate(Object& object) {
    if (auto* go = object.As<GameObject>()) {
        DestroyObjectTree(*go);
        return;
    }
    if (auto* c = object.As<Component>()) DestroyComponent(*c);
}

void World::FlushDestroyed() {
    // OnDestroy may destroy more objects; those go in the same flush, pass after pass. The bound
    // stops an OnDestroy that creates and destroys an object every time from holding the frame for
    // ever; what is left waits for the next frame's flush.
    for (int pass = 0; pass < kDestroyPassLimit && !destroyQueue_.empty(); ++pass) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        // Sorts the queue into what is due and what must wait, dropping objects already gone. The
        // small tolerance absorbs rounding: an entry due at 12 goes when the clock reads
        // 11.9999995.
        for (auto& entry : destroyQueue_) {
            if (!entry.object) continue;
            (entry.due <= Time::timeAsDouble() + 1e-6 ? due : later).push_back(entry);
        }
        // Emptied of due entries before any callback runs, so whatever OnDestroy queues lands here
        // for the next pass.
        destroyQueue_.swap(later);
        if (due.empty()) break;
        for (auto& entry : due) {
            if (Object* o = entry.object.TryGet()) DestroyImmediate(*o);
        }
    }
    // Compacting shifts list entries, so a flush must not run from inside a Dispatch.
    Compact();
}

// OnDisable and OnDestroy may destroy objects or load a scene, which destroys trees of its own:
// every object is reached through its handle again after a callback, and a call deletes only
// the objects of its own tree.
void World::DestroyObjectTree(GameObject& root) {
    // Makes a repeated call harmless, such as an OnDestroy that destroys its own object.
    if (root.destroying_) return;
    const Ref<GameObject> rootRef(&root);
    std::vector<GameObject*> tree;
    PostOrder(root, tree);
    const std::vector<Ref<GameObject>> order(tree.begin(), tree.end());
    // The whole tree is marked before the first callback; Refresh ignores marked objects, so
    // nothing can wake part of it again.
    for (GameObject* go : tree) {
        go->destroying_ = true;
        go->activeInHierarchy_ = false;
    }
    for (const auto& ref : order) {
        for (auto& b : ref ? BehavioursOf(*ref) : std::vector<Ref<Behaviour>>{}) {
            if (!b) continue;
            scheduler_.StopAll(*b);
            SetLive(*b, false);
        }
    }
    // Starts after every OnDisable of the tree has run. A behaviour that never awoke gets no
    // OnDestroy.
    for (const auto& ref : order) {
        for (auto& b : ref ? BehavioursOf(*ref) : std::vector<Ref<Behaviour>>{}) {
            if (b && b->awoken_) Call(*b, "OnDestroy", [&] { b->OnDestroy(); });
        }
    }
    // Removes the root from the child list of a parent that lives on, which would otherwise keep a
    // dead pointer.
    if (GameObject* r = rootRef.TryGet()) r->transform().DetachFromParent();
    std::vector<GameObject*> doomed;
    for (const auto& ref : order) {
        GameObject* go = ref.TryGet();
        if (!go) continue;
        // Callback entries are blanked for the whole tree before the first object is deleted.
        Forget(*go);
        doomed.push_back(go);
    }
    for (GameObject* go : doomed) Release(*go);
    // Closing holes walks the whole vector, so it waits until more than half is empty: 51 holes in
    // 100 slots, but not 50.
    if (ownedHoles_ * 2 > owned_.size()) CloseOwnedHoles();
}

// Empties the slots without erasing them, so the indices stored in other objects stay right. The
// reset deletes the object and must come last.
void World::Release(GameObject& go) {
    if (go.inWorld_) {
        objects_[go.worldIndex_] = nullptr;
        ++objectHoles_;
    }
    ++ownedHoles_;
    owned_[go.ownedIndex_].reset();
}

// Callers get a vector without nulls, but a later release puts nulls into that same vector, so
// don't hold the reference across a destruction.
const std::vector<GameObject*>& World::objects() {
    CloseObjectHoles();
    return objects_;
}

void World::CloseObjectHoles() {
    if (objectHoles_ == 0) return;
    // Survivors move down in order: [A, null, B] becomes [A, B], and B's index changes from 2 to
    // 1.
    std::size_t kept = 0;
    for (GameObject* go : objects_) {
        if (!go) continue;
        go->worldIndex_ = kept;
        objects_[kept++] = go;
    }
    objects_.resize(kept);
    objectHoles_ = 0;
}

void World::CloseOwnedHoles() {
    if (ownedHoles_ == 0) return;
    std::size_t kept = 0;
    for (auto& owned : owned_) {
        if (!owned) continue;
        // Written before the move, which leaves this slot null whenever the object goes to another
        // one.
        owned->ownedIndex_ = kept;
        owned_[kept++] = std::move(owned);
    }
    owned_.resize(kept);
    ownedHoles_ = 0;
}

void World::Forget(GameObject& go) {
    for (const auto& c : go.components()) {
        if (auto* b = c->As<Behaviour>()) Delist(*b);
    }
}

void World::DestroyComponent(Component& component) {
    if (component.As<Transform>()) {
        Debug::LogError("Destroying the transform component is not permitted. Destroy the game object instead.");
        return;
    }
    // The same order as for a tree: stop, disable, OnDestroy, leave the lists, delete. Each
    // callback may have deleted the component, so the handle is tested before it is used again.
    GameObject& go = component.gameObject();
    if (auto* b = component.As<Behaviour>()) {
        Ref<Behaviour> ref(b);
        scheduler_.StopAll(*b);
        SetLive(*b, false);
        if (ref && b->awoken_) Call(*b, "OnDestroy", [&] { b->OnDestroy(); });
        if (!ref) return;
        Delist(*b);
    }
    std::erase_if(go.components_, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

void World::Compact() {
    for (int k = 0; k < kLists; ++k) {
        CallbackList& list = lists_[k];
        // Short of 32 holes or of half the list, the gaps cost less than the sweep: 40 holes among
        // 100 entries stay, 40 among 80 are closed.
        if (list.holes < 32 || list.holes * 2 < list.items.size()) continue;
        size_t kept = 0;
        for (size_t i = 0; i < list.items.size(); ++i) {
            if (!list.items[i].behaviour) continue;
            list.items[kept] = list.items[i];
            list.callees[kept] = list.callees[i];
            // The behaviour must learn its new place, or Delist and UpdateRunnable would write to
            // another's entry.
            list.items[kept].behaviour->listIndex_[k] = kept;
            ++kept;
        }
        list.items.resize(kept);
        list.callees.resize(kept);
        list.holes = 0;
    }
}

// Root after root in the order they were made; what their OnDestroy makes goes in a later pass.
void World::DestroyAll() {
    for (;;) {
        std::vector<Ref<GameObject>> roots;
        for (const auto& o : owned_) {
            if (o && !o->transform().parent()) roots.emplace_back(o.get());
        }
        if (roots.empty()) break;
        for (const auto& root : roots) {
            GameObject* go = root.TryGet();
            // An earlier root's callbacks may have destroyed this one or given it a parent; in the
            // second case it goes with that parent's tree. The outer loop ends once no roots are
            // left.
            if (go && !go->transform().parent()) DestroyObjectTree(*go);
        }
    }
    CloseObjectHoles();
    CloseOwnedHoles();
    destroyQueue_.clear();
}

}  // namespace engine
