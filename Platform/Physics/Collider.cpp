/*
 * Connects a collider to the current physics world: enabling registers it, disabling unregisters
 * it, and setting changes are passed on while it holds a slot. With no current world the settings
 * are just stored, and worldShape reads them when asked.
 */
#include "Physics/Collider.h"

#include "Core/GameObject.h"
#include "Core/Types.h"
#include "Physics/PhysicsWorld.h"
#include "Physics/Rigidbody.h"

namespace engine {

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    PhysicsWorld* world = PhysicsWorld::Current();
    // slot_ starts at -1, so a flag set before the collider has a slot is stored without notifying
    // the world.
    if (world && slot_ >= 0) world->OnTriggerFlagChanged();
}

void Collider::SetCenter(const Vector3& center) {
    center_ = center;
    MarkShapeChanged();
}

void Collider::MarkShapeChanged() {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (world && slot_ >= 0) world->OnShapeChanged(slot_);
}

// Colliders ask on every enable, often deep in a hierarchy, and most scenes have no body at all.
Rigidbody* Collider::attachedRigidbody() const {
    if (Rigidbody::liveCount() == 0) return nullptr;
    for (Transform* t = &transform(); t; t = t->parent()) {
        // The search starts at the collider's own object, and a body that is disabled or inactive
        // is passed over in favour of one higher up.
        auto* body = t->gameObject().GetComponent<Rigidbody>();
        if (body && body->isActiveAndEnabled()) return body;
    }
    return nullptr;
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Register(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Unregister(*this);
}

void Collider::Describe(TypeBuilder<Collider>& t) {
    t.Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger);
    t.Property("center", &Collider::center, &Collider::SetCenter);
}

ENGINE_REGISTER_TYPE(Collider, Behaviour);

}  // namespace engine
