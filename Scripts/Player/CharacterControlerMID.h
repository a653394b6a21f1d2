#pragma once

#include "Core/Behaviour.h"
#include "Core/Statics.h"
#include "Scripts/Player/WalkerBody.h"

namespace game {

// The walker of the mid-night scene; the mid-night bed and conversation stop and release it
// through its own `StopW`.
class CharacterControlerMID : public engine::Behaviour, public WalkerBody {
public:
    static inline engine::Static<bool> StopW{false};
    static inline engine::Static<bool> Sprinting{false};
    static inline engine::Static<bool> NormalWalking{false};
    static inline engine::Static<bool> SlowD{false};
    static inline engine::Static<float> speedM{1.0f};
    static inline engine::Static<float> CamM{0.0f};
    static inline engine::Static<bool> CanS{false};
    // Nothing reads it.
    static inline engine::Static<bool> JumpScare{false};
    static inline engine::Static<bool> SpawnSpamStoper{false};

    void Start() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<CharacterControlerMID>& t);

private:
    static Flags FlagSet();
};

}  // namespace game
