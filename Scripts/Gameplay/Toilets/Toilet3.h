#pragma once

#include "Animation/Animator.h"
#include "Audio/AudioSource.h"
#include "Core/Behaviour.h"
#include "Core/Ref.h"
#include "Core/Statics.h"

namespace game {

// The later nights' toilet: used at once with no facing test, for as long as `DoIHavePic` is
// set, and again after each time the guest leaves its volume.
class Toilet3 : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> ToiletSound;
    engine::Ref<engine::Animator> E_UiLocked;
    bool IsInside = false;
    bool IsDone = false;

    static inline engine::Static<bool> DoIHavePic{false};

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<Toilet3>& t);

private:
    void SetPrompt(bool shown);
};

}  // namespace game
