#pragma once

#include "Animation/Animator.h"
#include "Audio/AudioSource.h"
#include "Core/Behaviour.h"
#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "Core/Statics.h"

namespace game {

// The second key, which opens door 7: one E in its volume takes it, once a scene. The prompt
// stays shown until the guest leaves.
class PickUpKEy2 : public engine::Behaviour {
public:
    // The guest holds the second key; door 7's start clears it.
    static inline engine::Static<bool> hasKey2{false};

    bool IsInside = false;
    bool IsDone = false;
    engine::Ref<engine::Animator> E_UiLocked;
    engine::Ref<engine::AudioSource> KeySound;
    engine::Ref<engine::GameObject> Key;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<PickUpKEy2>& t);

private:
    void SetPrompt(bool shown);
};

}  // namespace game
