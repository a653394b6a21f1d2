#include "Physics/PhysicsWorld.h"

#include <algorithm>
#include <string>
#include <typeinfo>
#include <unordered_map>

#include "Core/Asset.h"
#include "Core/GameObject.h"
#include "Core/Guard.h"
#include "Physics/CharacterController.h"
#include "Physics/PhysicsLayers.h"
#include "Physics/Rigidbody.h"
#include "Physics/ShapeQuery.h"

namespace engine {
namespace {

PhysicsWorld* current = nullptr;

// The component as a behaviour, or null. Contacts are told on every step to every component of
// both objects, so what a cast found is kept by dynamic type; the table grows once per type.
Behaviour* AsBehaviour(Component& component) {
    static std::unordered_map<const std::type_info*, bool> known;
    const std::type_info* type = &typeid(component);
    auto found = known.find(type);
    if (found == known.end()) found = known.emplace(type, dynamic_cast<Behaviour*>(&component) != nullptr).first;
    return found->second ? static_cast<Behaviour*>(&component) : nullptr;
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
    current = this;
    PhysicsLayers::LoadFrom(Assets::root() + "/" + PhysicsLayers::kFileName);
}

PhysicsWorld::~PhysicsWorld() {
    if (current == this) current = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() { return current; }

uint64_t PhysicsWorld::KeyOf(int a, int b) {
    const auto low = uint64_t(uint32_t(std::min(a, b)));
    const auto high = uint64_t(uint32_t(std::max(a, b)));
    return low << 32 | high;
}

void PhysicsWorld::Register(Collider& collider) {
    if (collider.slot_ >= 0) return;
    int slot = int(entries_.size());
    if (freeSlots_.empty()) {
        entries_.emplace_back();
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    Entry& entry = entries_[size_t(slot)];
    entry = Entry{};
    entry.used = true;
    entry.collider = &collider;
    entry.transform = &collider.transform();
    entry.characterMover = collider.As<CharacterController>() != nullptr;
    collider.slot_ = slot;
    ++version_;
    const Watch watch{&collider.transform(), slot};
    watches_.insert(std::upper_bound(watches_.begin(), watches_.end(), watch), watch);
    collider.transform().Watch();
    Refresh(entry, collider);
    tree_.Insert(slot, entry.box.min(), entry.box.max());
    Bind(entry, collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
    const int slot = collider.slot_;
    if (slot < 0) return;
    const Ref<Collider> self(&collider);
    collider.slot_ = -1;
    ++version_;
    tree_.Remove(slot);
    Entry& entry = entries_[size_t(slot)];
    if (entry.body) moversChanged_ = true;
    entry = Entry{};
    std::erase(watches_, Watch{&collider.transform(), slot});
    collider.transform().Unwatch();
    freeSlots_.push_back(slot);
    std::vector<Pair> ended;
    std::erase_if(pairs_, [&](const Pair& pair) {
        if (pair.firstSlot != slot && pair.secondSlot != slot) return false;
        ended.push_back(pair);
        std::erase(pairKeys_, pair.key);
        return true;
    });
    for (const Pair& pair : ended) {
        const Ref<Collider>& otherRef = pair.firstSlot == slot ? pair.second : pair.first;
        if (Collider* other = otherRef.TryGet(); other && self) Tell(*other, *self.TryGet(), Contact::Exit);
        if (Collider* other = otherRef.TryGet(); other && self) Tell(*self.TryGet(), *other, Contact::Exit);
    }
}

void PhysicsWorld::Refresh(Entry& entry, Collider& collider) {
    entry.placement = collider.transform().localToWorldMatrix();
    entry.shape = collider.worldShape();
    entry.box = entry.shape.bounds();
}

// A character mover is a body of its own; any other collider belongs to the nearest enabled
// rigidbody on its object or above it.
void PhysicsWorld::Bind(Entry& entry, Collider& collider) {
    entry.boundHierarchy = Transform::hierarchyVersion();
    Transform* body = nullptr;
    if (entry.characterMover) {
        body = &collider.transform();
    } else if (Rigidbody* rigidbody = collider.attachedRigidbody()) {
        body = &rigidbody->transform();
    }
    if (entry.body.TryGet() == body) return;
    entry.body = body;
    moversChanged_ = true;
    ++version_;
}

void PhysicsWorld::OnShapeChanged(int slot) {
    Entry& entry = entries_[size_t(slot)];
    if (entry.reshaped) return;
    entry.reshaped = true;
    reshaped_.push_back(slot);
}

void PhysicsWorld::Sync() {
    TakeMoved();
    // Bringing a shape up to date calls no game code, so nothing is added to the list meanwhile.
    for (int slot : reshaped_) Moved(slot);
    reshaped_.clear();
    if (bodiesChanged_) {
        bodiesChanged_ = false;
        for (Entry& entry : entries_) {
            if (Collider* collider = entry.used ? entry.collider.TryGet() : nullptr) Bind(entry, *collider);
        }
    }
    if (moversChanged_) CollectMovers();
}

// The moved colliders are brought up to date in slot order, which keeps the order in which
// queries meet them the same whatever order they moved in.
void PhysicsWorld::TakeMoved() {
    const std::vector<Transform*>& moved = Transform::movedWatched();
    if (moved.empty()) return;
    moved_.clear();
    for (const Transform* transform : moved) {
        auto at = std::lower_bound(watches_.begin(), watches_.end(), Watch{transform, -1});
        for (; at != watches_.end() && at->transform == transform; ++at) moved_.push_back(at->slot);
    }
    Transform::ClearMovedWatched();
    std::sort(moved_.begin(), moved_.end());
    for (int slot : moved_) Moved(slot);
}

// Moving may also have put the collider under another parent, with or without a rigidbody. An
// animation that holds a pose, or a turn by nothing, sets the same transform every frame; a
// shape that comes out the same changes nothing.
void PhysicsWorld::Moved(int slot) {
    Entry& entry = entries_[size_t(slot)];
    const bool reshaped = entry.reshaped;
    entry.reshaped = false;
    Collider* collider = entry.used ? entry.collider.TryGet() : nullptr;
    if (!collider) return;
    if (entry.boundHierarchy != Transform::hierarchyVersion()) Bind(entry, *collider);
    const Matrix4& placement = collider->transform().localToWorldMatrix();
    if (!reshaped && placement == entry.placement) return;
    entry.placement = placement;
    const WorldShape shape = collider->worldShape();
    if (shape == entry.shape) return;
    ++version_;
    entry.shape = shape;
    entry.box = shape.bounds();
    tree_.Update(slot, entry.box.min(), entry.box.max());
}

void PhysicsWorld::FindSphereOverlaps(const Vector3& position, float radius) {
    sphere_.position = position;
    sphere_.radius = radius;
    sphere_.stamp = stamp();
    sphere_.slots.clear();
    const WorldShape sphere = WorldShape::Sphere(position, radius);
    const Bounds area = sphere.bounds();
    tree_.Query(area.min(), area.max(), [&](int slot) {
        const Entry& entry = entries_[size_t(slot)];
        if (entry.collider.TryGet() && ShapeQuery::Overlap(sphere, entry.shape)) sphere_.slots.push_back(slot);
        return true;
    });
}

void PhysicsWorld::CollectMovers() {
    moversChanged_ = false;
    movers_.clear();
    for (size_t slot = 0; slot < entries_.size(); ++slot) {
        if (entries_[slot].used && entries_[slot].body) movers_.push_back(int(slot));
    }
}

bool PhysicsWorld::SameBody(const Entry& mover, const Entry& other) {
    const Transform* body = mover.body.TryGet();
    const Transform* transform = other.transform.TryGet();
    return body && transform && transform->IsChildOf(*body);
}

void PhysicsWorld::FindContactsOf(int slot, std::vector<Pair>& out) {
    const Entry& mover = entries_[size_t(slot)];
    Collider* self = mover.collider.TryGet();
    if (!self) return;
    const bool selfTrigger = self->isTrigger();
    tree_.Query(mover.box.min(), mover.box.max(), [&](int otherSlot) {
        if (otherSlot == slot) return true;
        const Entry& other = entries_[size_t(otherSlot)];
        Collider* collider = other.collider.TryGet();
        if (!collider || (!selfTrigger && !collider->isTrigger())) return true;
        // Two bodies find each other; the one in the lower slot reports the contact.
        if (other.body && otherSlot < slot) return true;
        if (SameBody(mover, other) || SameBody(other, mover)) return true;
        if (!ShapeQuery::Overlap(mover.shape, other.shape)) return true;
        out.push_back({self, collider, slot, otherSlot, KeyOf(slot, otherSlot)});
        return true;
    });
}

// Finding contacts calls no game code, so the movers cannot change while it runs.
void PhysicsWorld::FindContacts(std::vector<Pair>& found) {
    found.clear();
    for (int slot : movers_) FindContactsOf(slot, found);
}

// The step's lists are members reused from step to step; a callback that steps physics again
// from inside one is not something the runtime does. While nothing that contacts depend on
// changed, the contacts are those of the last step, and each of them stays.
void PhysicsWorld::OnFixedStep(float) {
    Sync();
    if (stamp() != contactsStamp_) {
        Recontact();
    } else {
        entered_.clear();
        exited_.clear();
        stayed_ = pairs_;
    }
    for (const Pair& pair : exited_) TellBoth(pair, Contact::Exit);
    for (const Pair& pair : entered_) TellBoth(pair, Contact::Enter);
    for (const Pair& pair : stayed_) TellBoth(pair, Contact::Stay);
}

void PhysicsWorld::Recontact() {
    contactsStamp_ = stamp();
    FindContacts(found_);
    entered_.clear();
    stayed_.clear();
    exited_.clear();
    for (const Pair& pair : found_) (Touching(pair.key) ? stayed_ : entered_).push_back(pair);
    for (const Pair& pair : pairs_) {
        const bool kept = std::any_of(found_.begin(), found_.end(), [&](const Pair& f) { return f.key == pair.key; });
        if (!kept) exited_.push_back(pair);
    }
    pairs_.swap(found_);
    pairKeys_.clear();
    for (const Pair& pair : pairs_) pairKeys_.push_back(pair.key);
    std::sort(pairKeys_.begin(), pairKeys_.end());
}

bool PhysicsWorld::StillTouching(const Pair& pair) const {
    const Collider* first = pair.first.TryGet();
    const Collider* second = pair.second.TryGet();
    return first && second && first->slot_ == pair.firstSlot && second->slot_ == pair.secondSlot && Touching(pair.key);
}

bool PhysicsWorld::Touching(uint64_t key) const { return std::binary_search(pairKeys_.begin(), pairKeys_.end(), key); }

// Each side hears it unless a callback before it ended the contact (which sent the exit).
void PhysicsWorld::TellBoth(const Pair& pair, Contact contact) {
    for (int side = 0; side < 2; ++side) {
        if (contact != Contact::Exit && !StillTouching(pair)) return;
        Collider* first = pair.first.TryGet();
        Collider* second = pair.second.TryGet();
        if (!first || !second) return;
        if (side == 0) Tell(*second, *first, contact);
        if (side == 1) Tell(*first, *second, contact);
    }
}

const std::vector<Ref<Behaviour>>& PhysicsWorld::BehavioursOf(Collider& collider) {
    const auto& components = collider.gameObject().components();
    std::vector<uint64_t>* ids = nullptr;
    std::vector<Ref<Behaviour>>* behaviours = &leaving_;
    if (collider.slot_ >= 0) {
        Entry& entry = entries_[size_t(collider.slot_)];
        const bool same =
            std::equal(components.begin(), components.end(), entry.componentIds.begin(), entry.componentIds.end(),
                       [](const auto& component, uint64_t id) { return component->GetInstanceID() == id; });
        if (same) return entry.behaviours;
        ids = &entry.componentIds;
        behaviours = &entry.behaviours;
        ids->clear();
    }
    behaviours->clear();
    for (const auto& component : components) {
        if (ids) ids->push_back(component->GetInstanceID());
        if (Behaviour* behaviour = AsBehaviour(*component)) behaviours->push_back(behaviour);
    }
    return *behaviours;
}

// Calls the contact's callback on every live behaviour of `self`'s object, with `other`.
void PhysicsWorld::Tell(Collider& self, Collider& other, Contact contact) {
    const GameObject& object = self.gameObject();
    if (!object.activeInHierarchy()) return;
    const Ref<GameObject> objectRef(const_cast<GameObject*>(&object));
    // The behaviours as they were when the contact was told, by handle: a callback may add or
    // destroy components. They go on the end of telling_, which a contact told from inside a
    // callback grows past them and gives back.
    const size_t first = telling_.size();
    const std::vector<Ref<Behaviour>>& found = BehavioursOf(self);
    telling_.insert(telling_.end(), found.begin(), found.end());
    const size_t end = telling_.size();
    const Ref<Collider> otherRef(&other);
    static constexpr const char* kCallbacks[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
    for (size_t i = first; i < end; ++i) {
        Behaviour* behaviour = telling_[i].TryGet();
        Collider* with = otherRef.TryGet();
        if (!with) break;
        if (!behaviour || !behaviour->isActiveAndEnabled() || !behaviour->gameObject().activeInHierarchy()) continue;
        try {
            switch (contact) {
                case Contact::Enter:
                    behaviour->OnTriggerEnter(*with);
                    break;
                case Contact::Stay:
                    behaviour->OnTriggerStay(*with);
                    break;
                case Contact::Exit:
                    behaviour->OnTriggerExit(*with);
                    break;
            }
        } catch (...) {
            const GameObject* alive = objectRef.TryGet();
            Guard::Report(alive ? alive->name : std::string("destroyed object"), kCallbacks[int(contact)],
                          std::current_exception());
        }
    }
    telling_.resize(first);
}

ENGINE_REGISTER_SYSTEM(PhysicsWorld, SystemOrder::Physics);

}  // namespace engine
