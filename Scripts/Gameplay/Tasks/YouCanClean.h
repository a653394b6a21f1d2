#pragma once

#include "Animation/Animator.h"
#include "Core/Behaviour.h"
#include "Core/Event.h"
#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "Core/Statics.h"

namespace game {

// The cleaning spot in the WC. E there freezes the guest for 4 s of sweeping; the end of the
// cleaning frees him, opens the WC, hides the host, shows the key and re-arms the broom spot for
// the put-back. The spot re-arms whenever the guest has left its volume. Not saved.
class YouCanClean : public engine::Behaviour {
public:
    static constexpr float kCleaningSeconds = 4.0f;

    // The guest is sweeping, from the E to the end of the cleaning.
    static inline engine::Static<bool> IsCleaning{false};
    static inline engine::Static<bool> IsDoneCleaning{false};

    engine::Ref<engine::Animator> E_UiLocked;
    bool IsInside = false;
    // The spot has acted during this visit of its volume.
    bool IsDone = false;
    engine::Ref<engine::GameObject> Bromm;
    engine::Ref<engine::GameObject> KeyPickuper;
    // Raised when the cleaning starts.
    engine::Event<> onCleanUpDone;

    void FinishCleaning();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<YouCanClean>& t);

private:
    void SetPrompt(bool shown);
};

}  // namespace game
