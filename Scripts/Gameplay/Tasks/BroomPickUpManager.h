#pragma once

#include "Animation/Animator.h"
#include "Audio/AudioSource.h"
#include "Core/Behaviour.h"
#include "Core/Event.h"
#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "Core/Statics.h"

namespace game {

class GlowingGround;
class KnifeMission;
class OutlinedObjects;

// The broom spot of the third night. Before the cleaning E takes the broom (the WC opens, the
// glow lights, the knife goes back on its wall); after it E puts the broom back (the WC locks,
// sleep is allowed). Taking the knife sends a held broom back to its spot. Not saved.
class BroomPickUpManager : public engine::Behaviour {
public:
    // The spot does not act.
    static inline engine::Static<bool> IsDone{false};
    // The guest holds the broom.
    static inline engine::Static<bool> HasBroom{false};

    engine::Ref<engine::AudioSource> PickSoundX;
    bool IsInside = false;
    // The broom has been put back after the cleaning: the volume no longer arms.
    bool IsDoneC = false;
    engine::Ref<engine::Animator> E_UiLocked;
    engine::Ref<engine::GameObject> Broom;
    engine::Ref<engine::GameObject> BroomInPlayerCam;
    engine::Ref<engine::GameObject> BroomInPlayerBody;
    engine::Ref<engine::Animator> CleaningAnim;
    // True when the broom is taken, false when it goes back to its spot.
    engine::Event<bool> onBroomPickedUp;

    void PickUp();
    void PutBack();
    // The knife swap: a held broom goes back to its spot and sleep is barred again.
    void PutBroomBack();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<BroomPickUpManager>& t);

private:
    void UpdatePose();
    void TakeBroom();
    void ReturnBroom();
    void SetPrompt(bool shown);
    void PlaySound();

    engine::Ref<KnifeMission> knifeMission;
    engine::Ref<GlowingGround> glowingGround;
    engine::Ref<OutlinedObjects> broomOutline;
};

}  // namespace game
