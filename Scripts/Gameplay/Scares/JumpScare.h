#pragma once

#include "Core/Behaviour.h"
#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "Core/Statics.h"

namespace game {

// A door scare: once armed, the guest walking in shows the host and a light. Nothing in the game
// arms it, and its start disarms it.
class JumpScare : public engine::Behaviour {
public:
    static inline engine::Static<bool> CanJumpScare{false};

    engine::Ref<engine::GameObject> BrommJumpScare;
    engine::Ref<engine::GameObject> light;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void JumpScaree();

    static void Describe(engine::TypeBuilder<JumpScare>& t);
};

}  // namespace game
