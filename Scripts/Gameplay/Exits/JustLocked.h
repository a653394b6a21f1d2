#pragma once

#include "Animation/Animator.h"
#include "Audio/AudioSource.h"
#include "Core/Behaviour.h"
#include "Core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

// A door that never opens: E inside its volume only rattles it.
class JustLocked : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> LockSound;
    bool IsInside = false;
    engine::Ref<engine::Animator> E_UiLocked;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<JustLocked>& t);
};

}  // namespace game
