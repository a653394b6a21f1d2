#pragma once

#include <string>
#include <vector>

#include "Core/GameObject.h"
#include "EngineTest.h"
#include "Physics/BoxCollider.h"
#include "Physics/CharacterController.h"

namespace engine::testing {

// Journals every trigger callback as "<object>.<Enter|Stay|Exit>:<other object>".
class TriggerLog : public Behaviour {
public:
    static std::vector<std::string>& Journal();
    static int Count(const std::string& line);

    void OnTriggerEnter(Collider& other) override { Note("Enter", other); }
    void OnTriggerStay(Collider& other) override { Note("Stay", other); }
    void OnTriggerExit(Collider& other) override { Note("Exit", other); }

private:
    void Note(const char* what, Collider& other);
};

// Moves its mover every frame the way the game's walkers do: across at `across` units per
// second, then down by its own falling speed, which gravity raises and a floor resets.
class Walker : public Behaviour {
public:
    Vector3 across{0.0f};
    float verticalSpeed = 0.0f;

    void Update() override;
};

class PhysicsTest : public EngineTest {
public:
    static GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size, bool trigger = false);
    // A mover of the default size (height 2, radius 0.5, skin 0.08) whose pivot is its centre.
    static CharacterController* Mover(const std::string& name, const Vector3& position);
    // Walks the mover for `seconds` of frames.
    static void Walk(CharacterController& mover, const Vector3& acrossPerSecond, double seconds);

protected:
    void SetUp() override;
};

}  // namespace engine::testing
