#pragma once

#include <memory>

#include "Animation/Animator.h"
#include "Audio/AudioClip.h"
#include "Audio/AudioSource.h"
#include "Core/Behaviour.h"
#include "Core/Ref.h"
#include "Core/Statics.h"
#include "Scripts/Player/WalkerBody.h"

namespace game {

// The walker of the ordinary night scenes. Other objects stop and release the player through
// `StopW`; `JumpScare` switches the camera and the scare light to the jump-scare view.
class CharacterControler : public engine::Behaviour, public WalkerBody {
public:
    engine::Ref<engine::Animator> JumpScareLight;
    engine::Ref<engine::AudioSource> OpenTheMainDoorSound;
    std::shared_ptr<engine::AudioClip> WalkingCLP;

    static inline engine::Static<bool> StopW{false};
    static inline engine::Static<bool> Sprinting{false};
    static inline engine::Static<bool> NormalWalking{false};
    static inline engine::Static<bool> SlowD{false};
    static inline engine::Static<float> speedM{1.0f};
    static inline engine::Static<float> CamM{0.0f};
    static inline engine::Static<bool> CanS{false};
    static inline engine::Static<bool> JumpScare{false};
    static inline engine::Static<bool> ResetPlayerPos{false};
    static inline engine::Static<bool> SpawnSpamStoper{false};
    // True while the walker's collider is inside a trigger volume tagged "NetherRoom".
    static bool IsInNetherRoom() { return isInNetherRoom_; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<CharacterControler>& t);

private:
    static Flags FlagSet();
    void JumpScareHook();

    static inline engine::Static<bool> isInNetherRoom_{false};
};

}  // namespace game
