/*
 * Walks the player through WalkerBody and runs the chase on named timers started by the first
 * Update. A catch or the 70 s timer leads to JumpScareNow, which shows the scare objects and
 * schedules SS to load the next scene. The static catch flag comes from outside, while the
 * per-instance flags keep the timers and the scare from running twice.
 */
#include "Scripts/Player/CharacterControler2.h"

#include "Core/Log.h"
#include "Scripts/Core/LoadingScene.h"
#include "Scripts/Core/ScenePart.h"
#include "Scripts/Core/VibrationsManager.h"

namespace game {
namespace {

constexpr float kHostRunsInAfter = 10.0f;
constexpr float kLatestJumpScareAfter = 70.0f;
constexpr float kNextSceneAfterJumpScare = 2.0f;

}  // namespace

WalkerBody::Flags CharacterControler2::FlagSet() {
    return {*StopW, *Sprinting, *NormalWalking, *SlowD, *speedM, *CamM, 2.0f};
}

// Nothing freezes the chase walker, so its start leaves `StopW` and `CanS` as they are.
void CharacterControler2::Start() {
    SetUp(*this);
    SpawnSpamStoper = false;
    ResetOnStart(FlagSet());
}

void CharacterControler2::Update() {
    const MoveInput in = ReadInput();
    // Tested every frame, so a catch need not wait for the timer: caught at 30 s, the scare plays
    // then and the scene change follows at 32 s.
    if (JumpScareBool && !StopSpamOnJumpScare) JumpScareNow();
    if (!chaseBegun_) {
        chaseBegun_ = true;
        Invoke("BrommIncome", kHostRunsInAfter);
        Invoke("JumpScareNow", kLatestJumpScareAfter);
    }
    // This follows JumpScare, not JumpScareBool, so a catch alone does not switch the camera
    // animator.
    SetCameraBool(kJumpScare, JumpScare);
    Advance(*this, FlagSet(), in);
}

void CharacterControler2::JumpScareNow() {
    // The 70 s call still arrives after an earlier catch; this guard keeps it from replaying the
    // scare and scheduling a second load.
    if (StopSpamOnJumpScare) return;
    StopSpamOnJumpScare = true;
    if (VibrationsManager::Instance) {
        VibrationsManager::Instance->Play("Heavy");
    } else {
        engine::Debug::LogWarning("CharacterControler2: no haptic service for the jump scare");
    }
    ScenePart::SetActive(BrommsHead, true);
    ScenePart::SetActive(JumpscareSound, true);
    Invoke("SS", kNextSceneAfterJumpScare);
    ScenePart::SetActive(JumpScareUi, true);
}

void CharacterControler2::BrommIncome() { ScenePart::SetActive(BrommRunnign, true); }

void CharacterControler2::SS() {
    if (!LoadingScene::Instance) {
        engine::Debug::LogError("CharacterControler2: no scene loader to leave the chase with");
        return;
    }
    LoadingScene::Instance->LoadThirdMidNight();
}

void CharacterControler2::Describe(engine::TypeBuilder<CharacterControler2>& t) {
    DescribeBody(t);
    t.Field("WalkingCLP", &CharacterControler2::WalkingCLP);
    t.Field("BrommRunnign", &CharacterControler2::BrommRunnign);
    t.Field("BrommsHead", &CharacterControler2::BrommsHead);
    t.Field("JumpscareSound", &CharacterControler2::JumpscareSound);
    t.Field("JumpScareUi", &CharacterControler2::JumpScareUi);
    // The names must match the strings given to Invoke above.
    t.Method("JumpScareNow", &CharacterControler2::JumpScareNow);
    t.Method("BrommIncome", &CharacterControler2::BrommIncome);
    t.Method("SS", &CharacterControler2::SS);
}

ENGINE_REGISTER_TYPE(CharacterControler2, engine::Behaviour);

}  // namespace game
