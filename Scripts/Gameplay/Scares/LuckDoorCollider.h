#pragma once

#include "Audio/AudioSource.h"
#include "Core/Behaviour.h"
#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "Core/Statics.h"

namespace game {

// A door scare: once armed, the guest walking in hears a greeting, 1.5 s later the host's head
// lunges at him, and 4 s after that the game freezes on the scene "FinishGame". Nothing in the
// game arms it, and its start disarms it and clears the ordinary walker's jump-scare view.
class LuckDoorCollider : public engine::Behaviour {
public:
    static inline engine::Static<bool> CanLock{false};

    engine::Ref<engine::AudioSource> JumpScare;
    engine::Ref<engine::AudioSource> OhHelloThere;
    bool SpamStoper = false;
    engine::Ref<engine::GameObject> BrommHeadJumpscare;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void JumpScaree();
    void FinishGame();

    static void Describe(engine::TypeBuilder<LuckDoorCollider>& t);
};

}  // namespace game
