#include "Scripts/Player/CharacterControlerB.h"

#include "Core/Statics.h"

namespace game {

WalkerBody::Flags CharacterControlerB::FlagSet() { return {StopW, Sprinting, NormalWalking, SlowD, speedM, CamM, 1.4f}; }

void CharacterControlerB::Start() {
    SetUp(*this);
    ResetPlayerPos = true;
    SpawnSpamStoper = false;
    ResetOnStart(FlagSet());
    StopW = false;
    CanS = true;
}

void CharacterControlerB::Update() { Advance(*this, FlagSet(), ReadInput()); }

void CharacterControlerB::Describe(engine::TypeBuilder<CharacterControlerB>& t) {
    DescribeBody(t);
    t.Field("JumpScareLight", &CharacterControlerB::JumpScareLight);
}

ENGINE_REGISTER_TYPE(CharacterControlerB, engine::Behaviour);
ENGINE_STATIC_RESET([] {
    CharacterControlerB::StopW = false;
    CharacterControlerB::Sprinting = false;
    CharacterControlerB::NormalWalking = false;
    CharacterControlerB::SlowD = false;
    CharacterControlerB::speedM = 1.0f;
    CharacterControlerB::CamM = 0.0f;
    CharacterControlerB::CanS = false;
    CharacterControlerB::ResetPlayerPos = false;
    CharacterControlerB::SpawnSpamStoper = false;
});

}  // namespace game
