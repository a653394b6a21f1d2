#pragma once

#include "Animation/Animator.h"
#include "Audio/AudioSource.h"
#include "Core/Behaviour.h"
#include "Core/GameObject.h"
#include "Core/Ref.h"

namespace game {

// A trap: the guest who walks in sees a glitch, loses the floor 3 s later and the game quits
// 3 s after that. It fires once per scene load.
class gilich : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> GlichSound;
    engine::Ref<engine::GameObject> Colliders;
    bool IsInside = false;
    bool IsDone = false;
    engine::Ref<engine::Animator> glichAnim;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Update() override;
    void DropPlayer();
    void Quit();

    static void Describe(engine::TypeBuilder<gilich>& t);

private:
    bool isComplitlyDone = false;
};

}  // namespace game
