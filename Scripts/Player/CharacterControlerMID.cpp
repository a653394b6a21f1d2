#include "Scripts/Player/CharacterControlerMID.h"

#include "Core/Statics.h"

namespace game {

WalkerBody::Flags CharacterControlerMID::FlagSet() {
    return {StopW, Sprinting, NormalWalking, SlowD, speedM, CamM, 2.0f};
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
ENGINE_STATIC_RESET([] {
    CharacterControlerMID::StopW = false;
    CharacterControlerMID::Sprinting = false;
    CharacterControlerMID::NormalWalking = false;
    CharacterControlerMID::SlowD = false;
    CharacterControlerMID::speedM = 1.0f;
    CharacterControlerMID::CamM = 0.0f;
    CharacterControlerMID::CanS = false;
    CharacterControlerMID::JumpScare = false;
    CharacterControlerMID::SpawnSpamStoper = false;
});

}  // namespace game
