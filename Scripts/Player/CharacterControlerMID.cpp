/*
 * Walks the player with the shared body steps, on a static flag set that belongs to this class
 * alone.
 */
#include "Scripts/Player/CharacterControlerMID.h"

namespace game {

WalkerBody::Flags CharacterControlerMID::FlagSet() {
    // The last value is the sprint factor: with `Speed` at 12, a sprint covers 12 * 2.0 = 24 units
    // per second.
    return {*StopW, *Sprinting, *NormalWalking, *SlowD, *speedM, *CamM, 2.0f};
}

void CharacterControlerMID::Start() {
    SetUp(*this);
    SpawnSpamStoper = false;
    ResetOnStart(FlagSet());
    StopW = false;
    CanS = true;
}

void CharacterControlerMID::Update() { Advance(*this, FlagSet(), ReadInput()); }

void CharacterControlerMID::Describe(engine::TypeBuilder<CharacterControlerMID>& t) { DescribeBody(t); }

ENGINE_REGISTER_TYPE(CharacterControlerMID, engine::Behaviour);

}  // namespace game
