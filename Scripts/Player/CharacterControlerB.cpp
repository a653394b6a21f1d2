/*
 * Runs the shared walker steps on this class's own static flags: Start resets them, and each
 * Update passes the same set on with that frame's input.
 */
#include "Scripts/Player/CharacterControlerB.h"

namespace game {

WalkerBody::Flags CharacterControlerB::FlagSet() {
    return {*StopW, *Sprinting, *NormalWalking, *SlowD, *speedM, *CamM, 1.4f};
}

void CharacterControlerB::Start() {
    SetUp(*this);
    ResetPlayerPos = true;
    SpawnSpamStoper = false;
    ResetOnStart(FlagSet());
    // ResetOnStart leaves `StopW` as it was, so it is released here.
    StopW = false;
    CanS = true;
}

void CharacterControlerB::Update() { Advance(*this, FlagSet(), ReadInput()); }

void CharacterControlerB::Describe(engine::TypeBuilder<CharacterControlerB>& t) {
    DescribeBody(t);
    t.Field("JumpScareLight", &CharacterControlerB::JumpScareLight);
}

ENGINE_REGISTER_TYPE(CharacterControlerB, engine::Behaviour);

}  // namespace game
