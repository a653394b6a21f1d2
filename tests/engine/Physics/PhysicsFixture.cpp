/*
 * Builds the objects that physics tests share and records what happens to them. Trigger callbacks
 * append to one static journal, which SetUp empties, so a test starts without the lines of the one
 * before. Walk hands a speed to a Walker, steps the frames and sets the speed back to zero; in
 * between, Update turns it into moves.
 */
#include "PhysicsFixture.h"

#include <algorithm>

#include "Time/Time.h"

namespace engine::testing {

std::vector<std::string>& TriggerLog::Journal() {
    static std::vector<std::string> journal;
    return journal;
}

int TriggerLog::Count(const std::string& line) { return int(std::count(Journal().begin(), Journal().end(), line)); }

void TriggerLog::Note(const char* what, Collider& other) {
    Journal().push_back(gameObject().name + "." + what + ":" + other.gameObject().name);
}

void PhysicsTest::SetUp() {
    EngineTest::SetUp();
    TriggerLog::Journal().clear();
}

GameObject* PhysicsTest::Box(const std::string& name, const Vector3& position, const Vector3& size, bool trigger) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return go;
}

CharacterController* PhysicsTest::Mover(const std::string& name, const Vector3& position) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(position);
    return go->AddComponent<CharacterController>();
}

void Walker::Update() {
    auto* mover = GetComponent<CharacterController>();
    const float dt = Time::deltaTime();
    mover->Move(across * dt);
    verticalSpeed -= 10.0f * dt;
    const CollisionFlags flags = mover->Move(Vector3(0.0f, verticalSpeed * dt, 0.0f));
    // Only a contact below limits the fall, and to -2 rather than 0, so the next move still goes
    // down: -7 becomes -2, while -1 stays.
    if ((flags & CollisionFlags::Below) != CollisionFlags::None) verticalSpeed = std::max(verticalSpeed, -2.0f);
}

void PhysicsTest::Walk(CharacterController& mover, const Vector3& acrossPerSecond, double seconds) {
    auto* walker = mover.GetComponent<Walker>();
    // A Walker left by an earlier Walk is reused, so its falling speed carries over.
    if (!walker) walker = mover.gameObject().AddComponent<Walker>();
    walker->across = acrossPerSecond;
    StepSeconds(seconds);
    walker->across = Vector3(0.0f);
}

}  // namespace engine::testing
