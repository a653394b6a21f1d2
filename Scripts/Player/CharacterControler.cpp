/*
 * Runs the ordinary walker as a thin layer over WalkerBody: a frame reads the move input, sets the
 * jump-scare view, then lets Advance walk and fall. The class's statics are the shared state, so a
 * write by another object steers the next Advance. Trigger callbacks keep the nether-room flag
 * apart from that path.
 */
#include "Scripts/Player/CharacterControler.h"

#include "Physics/Collider.h"

namespace game {

// Binds references, so writes through the struct land in the statics; at the default Speed a
// sprint gives 12 * 2 = 24 units a second.
WalkerBody::Flags CharacterControler::FlagSet() {
    return {*StopW, *Sprinting, *NormalWalking, *SlowD, *speedM, *CamM, 2.0f};
}

void CharacterControler::Start() {
    SetUp(*this);
    ResetPlayerPos = true;
    if (OpenTheMainDoorSound) OpenTheMainDoorSound->Play();
    SpawnSpamStoper = false;
    ResetOnStart(FlagSet());
    StopW = false;
    CanS = true;
}

void CharacterControler::Update() {
    const MoveInput in = ReadInput();
    JumpScareHook();
    Advance(*this, FlagSet(), in);
}

void CharacterControler::JumpScareHook() {
    // Without a light the camera's jump-scare bool is left untouched too.
    if (!JumpScareLight) return;
    const bool lightRuns = JumpScareLight->isActiveAndEnabled();
    if (JumpScare) {
        SetCameraBool(kJumpScare, true);
        if (lightRuns) JumpScareLight->SetBool("LightF", true);
        return;
    }
    if (lightRuns) JumpScareLight->SetBool("LightF", false);
    SetCameraBool(kJumpScare, false);
}

void CharacterControler::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("NetherRoom")) isInNetherRoom_ = true;
}

void CharacterControler::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag("NetherRoom")) isInNetherRoom_ = false;
}

void CharacterControler::Describe(engine::TypeBuilder<CharacterControler>& t) {
    DescribeBody(t);
    t.Field("JumpScareLight", &CharacterControler::JumpScareLight);
    t.Field("OpenTheMainDoorSound", &CharacterControler::OpenTheMainDoorSound);
    t.Field("WalkingCLP", &CharacterControler::WalkingCLP);
}

ENGINE_REGISTER_TYPE(CharacterControler, engine::Behaviour);

}  // namespace game
