#pragma once

#include <compare>
#include <cstdint>
#include <vector>

#include "Core/Ref.h"
#include "Core/System.h"
#include "Core/Transform.h"
#include "Physics/Bounds.h"
#include "Physics/Collider.h"
#include "Physics/ColliderTree.h"
#include "Physics/WorldShape.h"

namespace engine {

// Every enabled collider of the run, with its world shape, and the trigger contacts between
// trigger volumes and moving bodies (character movers and rigidbodies). On each fixed step it
// brings shapes up to date with their transforms and sends OnTriggerEnter, OnTriggerStay and
// OnTriggerExit to the live behaviours of both objects of each contact.
class PhysicsWorld : public System {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the running boot, or nullptr when none runs.
    static PhysicsWorld* Current();

    void OnFixedStep(float step) override;

    void Register(Collider& collider);
    // Ends the collider's contacts at once: the other side hears OnTriggerExit, and so does the
    // collider's own object while its behaviours are still live.
    void Unregister(Collider& collider);
    // A rigidbody came or went: which colliders form moving bodies is worked out again.
    void OnBodiesChanged() { bodiesChanged_ = true; }
    void OnShapeChanged(int slot);
    void OnTriggerFlagChanged() { ++version_; }

    // Moves on whenever something that queries and contacts read may have changed: the colliders
    // taking part, their shapes, trigger flags and bodies, or the hierarchy. A result found at one
    // stamp holds while the stamp stays the same.
    struct Stamp {
        uint64_t shapes = 0;
        uint64_t hierarchy = 0;
        bool operator==(const Stamp&) const = default;
    };
    Stamp stamp() const { return {version_, Transform::hierarchyVersion()}; }
    // The collider's world shape as of the last Sync; one not in the world is placed now.
    WorldShape shapeOf(const Collider& collider) const {
        return collider.slot_ >= 0 ? entries_[size_t(collider.slot_)].shape : collider.worldShape();
    }

    // Brings every collider's world shape up to date with its transform and settings.
    void Sync();
    // visit(Collider&, const WorldShape&) for each collider whose box meets `area`, as of the
    // last Sync; visit returns false to stop.
    template <class F>
    void Query(const Bounds& area, F&& visit);
    // Visits the colliders whose boxes the segment from `origin` along `direction` (unit length)
    // for `maxDistance` meets; visit may shorten `maxDistance` to prune farther ones.
    template <class F>
    void QueryRay(const Vector3& origin, const Vector3& direction, float& maxDistance, F&& visit);
    // visit(Collider&) for each collider whose shape overlaps the sphere, as of the last Sync, in
    // the order Query meets them; visit returns false to stop. The grounds checks of a standing
    // walker ask the same sphere every frame, so the overlaps of the last sphere are kept.
    template <class F>
    void QuerySphere(const Vector3& position, float radius, F&& visit);
    // visit(Collider&, const WorldShape&) for every collider.
    template <class F>
    void ForEach(F&& visit);

private:
    enum class Contact { Enter, Stay, Exit };
    struct Entry {
        Ref<Collider> collider;
        Ref<Transform> transform;
        // The transform of the moving body the collider belongs to; unset for scenery.
        Ref<Transform> body;
        WorldShape shape;
        Bounds box;
        // The transform's world matrix the shape was made from.
        Matrix4 placement{1.0f};
        // The behaviours of the collider's object, with the ids of all the object's components
        // they were found among: contacts are told on every fixed step, and the list stands
        // while the ids do.
        std::vector<uint64_t> componentIds;
        std::vector<Ref<Behaviour>> behaviours;
        // The hierarchy as of the last Bind; while it stands, a move keeps the body.
        uint64_t boundHierarchy = 0;
        bool used = false;
        bool reshaped = false;
        bool characterMover = false;
    };
    struct Pair {
        Ref<Collider> first;
        Ref<Collider> second;
        int firstSlot = -1;
        int secondSlot = -1;
        uint64_t key = 0;
    };

    static uint64_t KeyOf(int a, int b);
    static void Refresh(Entry& entry, Collider& collider);
    void Bind(Entry& entry, Collider& collider);
    void CollectMovers();
    void FindContacts(std::vector<Pair>& found);
    bool Touching(uint64_t key) const;
    void FindContactsOf(int slot, std::vector<Pair>& out);
    bool StillTouching(const Pair& pair) const;
    static bool SameBody(const Entry& mover, const Entry& other);
    const std::vector<Ref<Behaviour>>& BehavioursOf(Collider& collider);
    void Tell(Collider& self, Collider& other, Contact contact);
    void TellBoth(const Pair& pair, Contact contact);

    // Which slot's collider sits on which transform, sorted, for the transforms that moved. A
    // collider leaves the world in OnDisable, which the runtime calls before it deletes any
    // behaviour, so a watched transform always outlives its watch.
    struct Watch {
        const Transform* transform = nullptr;
        int slot = -1;
        auto operator<=>(const Watch&) const = default;
    };

    // The overlaps of the last sphere asked.
    struct SphereOverlaps {
        Vector3 position{0.0f};
        float radius = -1.0f;
        Stamp stamp;
        std::vector<int> slots;
    };

    void TakeMoved();
    void Moved(int slot);
    void FindSphereOverlaps(const Vector3& position, float radius);
    void Recontact();

    std::vector<Entry> entries_;
    std::vector<Watch> watches_;
    std::vector<int> moved_;
    std::vector<int> reshaped_;
    std::vector<int> freeSlots_;
    std::vector<int> movers_;
    ColliderTree tree_;
    std::vector<Pair> pairs_;
    // The keys of pairs_, sorted.
    std::vector<uint64_t> pairKeys_;
    std::vector<Pair> found_;
    std::vector<Pair> entered_;
    std::vector<Pair> stayed_;
    std::vector<Pair> exited_;
    // The behaviours of a collider no longer in the world.
    std::vector<Ref<Behaviour>> leaving_;
    // The behaviours of every contact being told, a block per Tell under way.
    std::vector<Ref<Behaviour>> telling_;
    SphereOverlaps sphere_;
    // Starts above any default stamp, so nothing is taken as found before the first search.
    uint64_t version_ = 1;
    Stamp contactsStamp_;
    bool bodiesChanged_ = false;
    bool moversChanged_ = false;
};

template <class F>
void PhysicsWorld::Query(const Bounds& area, F&& visit) {
    tree_.Query(area.min(), area.max(), [&](int slot) {
        Entry& entry = entries_[size_t(slot)];
        Collider* collider = entry.collider.TryGet();
        return !collider || visit(*collider, entry.shape);
    });
}

template <class F>
void PhysicsWorld::QueryRay(const Vector3& origin, const Vector3& direction, float& maxDistance, F&& visit) {
    tree_.QueryRay(origin, direction, maxDistance, [&](int slot) {
        Entry& entry = entries_[size_t(slot)];
        Collider* collider = entry.collider.TryGet();
        return !collider || visit(*collider, entry.shape);
    });
}

template <class F>
void PhysicsWorld::QuerySphere(const Vector3& position, float radius, F&& visit) {
    if (sphere_.stamp != stamp() || sphere_.position != position || sphere_.radius != radius) {
        FindSphereOverlaps(position, radius);
    }
    for (int slot : sphere_.slots) {
        Collider* collider = entries_[size_t(slot)].collider.TryGet();
        if (collider && !visit(*collider)) return;
    }
}

template <class F>
void PhysicsWorld::ForEach(F&& visit) {
    for (Entry& entry : entries_) {
        if (!entry.used) continue;
        if (Collider* collider = entry.collider.TryGet()) visit(*collider, entry.shape);
    }
}

}  // namespace engine
