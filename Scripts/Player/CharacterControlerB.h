#pragma once

#include "Animation/Animator.h"
#include "Core/Behaviour.h"
#include "Core/Ref.h"
#include "Core/Statics.h"
#include "Scripts/Player/WalkerBody.h"

namespace game {

// The walker of the fifth night: sprints at 1.4 times the walking speed and has no jump-scare
// view; only writes to its own flags reach it.
class CharacterControlerB : public engine::Behaviour, public WalkerBody {
public:
    // Carried by the scene data; this walker never uses it.
    engine::Ref<engine::Animator> JumpScareLight;

    static inline engine::Static<bool> StopW{false};
    static inline engine::Static<bool> Sprinting{false};
    static inline engine::Static<bool> NormalWalking{false};
    static inline engine::Static<bool> SlowD{false};
    static inline engine::Static<float> speedM{1.0f};
    static inline engine::Static<float> CamM{0.0f};
    static inline engine::Static<bool> CanS{false};
    static inline engine::Static<bool> ResetPlayerPos{false};
    static inline engine::Static<bool> SpawnSpamStoper{false};

    void Start() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<CharacterControlerB>& t);

private:
    static Flags FlagSet();
};

}  // namespace game
