/*
 * Runs a two-step talk that a kill can cut short. Update looks for the kill before it hands the
 * frame to ConverationHandler, so it uses the facing mark of an earlier frame. KillBromm sets the
 * flags, plays the effects and starts a coroutine that brings in the last segment through the same
 * line player. The broom state is saved on each event and pushed back to the broom spot after a
 * restore.
 */
#include "Scripts/Gameplay/Conversations/ColliderTable4.h"

#include <string>

#include "Audio/AudioSource.h"
#include "Core/Log.h"
#include "Core/Types.h"
#include "Scripts/Core/VibrationsManager.h"
#include "Scripts/Gameplay/Beds/Bed4.h"
#include "Scripts/Gameplay/Conversations/WTF.h"
#include "Scripts/Gameplay/Doors/Door1Manager2.h"
#include "Scripts/Gameplay/Doors/DoorWCManager.h"
#include "Scripts/Gameplay/Exits/ExitDoorManager.h"
#include "Scripts/Gameplay/Tasks/BoxTaskManager.h"
#include "Scripts/Gameplay/Tasks/BroomPickUpManager.h"
#include "Scripts/Gameplay/Tasks/KnifeMission.h"
#include "Scripts/Player/UICanvasControllerInput.h"

namespace game {

void ColliderTable4::Start() {
    Bed4::NeedToGoToToilet = false;
    BoxTaskManager::BrommLetYou = false;
    ConverationHandler::Start();
    const std::string who = "Conversation '" + gameObject().name + "'";
    if (!m_BrommAnimator) engine::Debug::LogWarning(who + " has no host animator; the kill shows no fall");
    if (m_BrommAnimator && !m_BrommAnimator->GetComponent<engine::AudioSource>()) {
        engine::Debug::LogWarning(who + ": the host has no audio source; the kill is silent");
    }
    if (!m_KnifeAnimator) engine::Debug::LogWarning(who + " has no knife animator; the kill shows no stab");
    if (!deadBodyCollider) engine::Debug::LogWarning(who + " has no outcry at the dead body to switch off");
    // Tested last because it ends Start: without a broom spot there is nothing left to connect.
    if (!broomPickUpManager) {
        engine::Debug::LogWarning(who + " has no broom spot to listen to");
        return;
    }
    const engine::Ref<ColliderTable4> self(this);
    broomPickUpManager->onBroomPickedUp.AddListener([self](bool held) {
        if (self) self->OnBroomPickedUp(held);
    });
}

void ColliderTable4::OnBroomPickedUp(bool held) {
    values.hasBroom = held;
    SaveConversation();
}

void ColliderTable4::OnPrefsReady() {
    LoadConversation(nullptr, [this] { RestoreBroom(); });
}

void ColliderTable4::RestoreBroom() {
    if (!broomPickUpManager) return;
    // Reached only when a record exists. The mark follows hasBroom, the reverse of ColliderTable3,
    // where a held broom means not done.
    BroomPickUpManager::IsDone = values.hasBroom;
    if (values.hasBroom) {
        broomPickUpManager->PickUp();
        return;
    }
    broomPickUpManager->PutBack();
}

void ColliderTable4::HandleSegments() {
    PlaySegment(segmentIndex == 0 ? everythingOkaySegment : goCleanTheToiletSegment);
}

void ColliderTable4::OnSegmentFinished() {
    if (segmentIndex != 0) return;
    SetSegmentIndex(1);
    DoorWCManager::DoorIsLocked = false;
    Door1Manager2::DoorIsLocked = false;
}

// The knife wins over the talk: E kills also while a segment plays or a line cools down.
void ColliderTable4::Update() {
    if (KnifeMission::playerHasKnife && isFacingBromm && UICanvasControllerInput::KeyE()) {
        // After the kill E is still swallowed here, so while he is faced with the knife in hand it
        // cannot open a talk with the dead host.
        if (!brommDead) KillBromm();
        return;
    }
    ConverationHandler::Update();
}

// Each effect has its own null test, so a missing animator or sound drops that effect alone; the
// exit and the dead mark are set first and do not depend on them.
void ColliderTable4::KillBromm() {
    ExitDoorManager::canExit = true;
    engine::Debug::Log("Kill Bromm");
    brommDead = true;
    noInteraction = true;
    if (m_BrommAnimator) m_BrommAnimator->SetTrigger("Kill");
    if (m_KnifeAnimator) m_KnifeAnimator->SetTrigger("hit");
    if (m_BrommAnimator) {
        if (auto* sound = m_BrommAnimator->GetComponent<engine::AudioSource>()) sound->Play();
    }
    if (VibrationsManager::Instance) VibrationsManager::Instance->Play("Heavy");
    if (E_UiLocked) E_UiLocked->SetBool("FadeIn", false);
    if (deadBodyCollider) deadBodyCollider->gameObject().SetActive(false);
    StartCoroutine(DelayDeadBrommSeg());
}

engine::Routine ColliderTable4::DelayDeadBrommSeg() {
    co_await engine::Seconds(kDeadSegmentDelay);
    // Replaces a segment that the kill interrupted, and Space moves through it. Its end runs
    // OnSegmentFinished as well: after a kill at step 0 that sets step 1, saves it and unlocks
    // both doors.
    PlayStandaloneSegment(brommDeadSegment);
}

void ColliderTable4::Describe(engine::TypeBuilder<ColliderTable4>& t) {
    t.Field("m_BrommAnimator", &ColliderTable4::m_BrommAnimator);
    t.Field("m_KnifeAnimator", &ColliderTable4::m_KnifeAnimator);
    t.Field("broomPickUpManager", &ColliderTable4::broomPickUpManager);
    t.Field("deadBodyCollider", &ColliderTable4::deadBodyCollider);
    t.Field("everythingOkaySegment", &ColliderTable4::everythingOkaySegment);
    t.Field("goCleanTheToiletSegment", &ColliderTable4::goCleanTheToiletSegment);
    t.Field("brommDeadSegment", &ColliderTable4::brommDeadSegment);
}

ENGINE_REGISTER_TYPE(ColliderTable4, ConverationHandler);

}  // namespace game
