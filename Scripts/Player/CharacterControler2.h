#pragma once

#include <memory>

#include "Audio/AudioClip.h"
#include "Core/Behaviour.h"
#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "Core/Statics.h"
#include "Scripts/Player/WalkerBody.h"

namespace game {

// The walker of the chase nightmare: moves the player like the ordinary walker and times the
// chase. The host runs in 10 s after the chase began; the jump scare plays when the host catches
// the guest (`JumpScareBool`) or at 70 s, once per visit, and 2 s later the mid-night scene loads.
class CharacterControler2 : public engine::Behaviour, public WalkerBody {
public:
    std::shared_ptr<engine::AudioClip> WalkingCLP;
    engine::Ref<engine::GameObject> BrommRunnign;
    engine::Ref<engine::GameObject> BrommsHead;
    engine::Ref<engine::GameObject> JumpscareSound;
    engine::Ref<engine::GameObject> JumpScareUi;

    static inline engine::Static<bool> StopW{false};
    static inline engine::Static<bool> Sprinting{false};
    static inline engine::Static<bool> NormalWalking{false};
    static inline engine::Static<bool> SlowD{false};
    static inline engine::Static<float> speedM{1.0f};
    static inline engine::Static<float> CamM{0.0f};
    static inline engine::Static<bool> CanS{false};
    // Drives the camera's jump-scare bool; no object raises it.
    static inline engine::Static<bool> JumpScare{false};
    static inline engine::Static<bool> SpawnSpamStoper{false};
    // The host has caught the guest; stays raised for the rest of the run.
    static inline engine::Static<bool> JumpScareBool{false};

    void Start() override;
    void Update() override;
    void JumpScareNow();
    void BrommIncome();
    void SS();

    static void Describe(engine::TypeBuilder<CharacterControler2>& t);

private:
    static Flags FlagSet();

    bool StopSpamOnJumpScare = false;
    bool chaseBegun_ = false;
};

}  // namespace game
