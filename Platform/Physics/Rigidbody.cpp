/*
 * Counts the enabled bodies and tells the current physics world, if there is one, each time a body
 * is enabled or disabled. Enabling, or a change of the kinematic setting while active, also warns
 * when the body is not kinematic.
 */
#include "Physics/Rigidbody.h"

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Core/Types.h"
#include "Physics/PhysicsWorld.h"

namespace engine {
namespace {

int live = 0;

}  // namespace

int Rigidbody::liveCount() { return live; }

void Rigidbody::SetIsKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    // A body that is not active stays quiet here, since OnEnable gives the warning later.
    if (isActiveAndEnabled()) WarnWhenDynamic();
}

void Rigidbody::OnEnable() {
    ++live;
    WarnWhenDynamic();
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->OnBodiesChanged();
}

void Rigidbody::OnDisable() {
    --live;
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->OnBodiesChanged();
}

void Rigidbody::WarnWhenDynamic() const {
    if (isKinematic_) return;
    Debug::LogWarning("Rigidbody on '" + gameObject().name +
                      "' is not kinematic: no forces are simulated, it moves only with its transform");
}

void Rigidbody::Describe(TypeBuilder<Rigidbody>& t) {
    t.Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic);
}

ENGINE_REGISTER_TYPE(Rigidbody, Behaviour);

}  // namespace engine
