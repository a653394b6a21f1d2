#pragma once

#include "Core/Behaviour.h"
#include "Core/Math.h"
#include "Physics/Bounds.h"
#include "Physics/WorldShape.h"

namespace engine {

class Rigidbody;

// A shape on a game object that follows its transform (position, rotation and scale). A solid
// collider stops character movers; a trigger reports contacts with moving bodies instead. Only
// an enabled collider on an active object takes part in anything.
class Collider : public Behaviour {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // In the object's own space.
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);

    // World-space box around the collider where its transform places it now.
    Bounds bounds() const { return worldShape().bounds(); }
    // The rigidbody on this object or the nearest parent that has one, when enabled.
    Rigidbody* attachedRigidbody() const;

    virtual WorldShape worldShape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Collider>& t);

protected:
    // Every shape setting calls this, so the world recomputes the shape.
    void MarkShapeChanged();

private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    Vector3 center_{0.0f};
    int slot_ = -1;
};

}  // namespace engine
