#pragma once

#include "Core/Behaviour.h"
#include "Scripts/Player/WalkerBody.h"

namespace game {

// The walker of the mid-night scene; the mid-night bed and conversation stop and release it
// through its own `StopW`.
class CharacterControlerMID : public engine::Behaviour, public WalkerBody {
public:
    static inline bool StopW = false;
    static inline bool Sprinting = false;
    static inline bool NormalWalking = false;
    static inline bool SlowD = false;
    static inline float speedM = 1.0f;
    static inline float CamM = 0.0f;
    static inline bool CanS = false;
    // Nothing reads it.
    static inline bool JumpScare = false;
    static inline bool SpawnSpamStoper = false;

    void Start() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<CharacterControlerMID>& t);

private:
    static Flags FlagSet();
};

}  // namespace game
