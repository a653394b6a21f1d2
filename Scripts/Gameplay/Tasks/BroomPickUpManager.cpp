/*
 * Handles a broom that is taken, used for sweeping and put back at the same spot. The trigger
 * volume arms E, and Update sends the key to TakeBroom or, once YouCanClean::IsDoneCleaning is
 * set, to ReturnBroom. IsDone makes the spot ignore E after the take, and IsDoneC stops the volume
 * from arming after the return. The broom and the knife replace each other: TakeBroom calls
 * KnifeMission::PutKnifeBack, and the knife's event calls PutBroomBack, with neither path calling
 * back into the other.
 */
#include "Scripts/Gameplay/Tasks/BroomPickUpManager.h"

#include <string>

#include "Core/Log.h"
#include "Core/Types.h"
#include "Physics/Collider.h"
#include "Scripts/Core/ScenePart.h"
#include "Scripts/Core/VibrationsManager.h"
#include "Scripts/Gameplay/Beds/Bed2.h"
#include "Scripts/Gameplay/Doors/DoorWCManager.h"
#include "Scripts/Gameplay/OutlinedObjects.h"
#include "Scripts/Gameplay/Tasks/GlowingGround.h"
#include "Scripts/Gameplay/Tasks/KnifeMission.h"
#include "Scripts/Gameplay/Tasks/YouCanClean.h"
#include "Scripts/Player/UICanvasControllerInput.h"

namespace game {
void BroomPickUpManager::Start() {
    const std::string who = "Broom spot '" + gameObject().name + "'";
    if (!Broom) engine::Debug::LogWarning(who + ": Broom is not set");
    if (!BroomInPlayerCam) engine::Debug::LogWarning(who + ": BroomInPlayerCam is not set");
    if (!BroomInPlayerBody) engine::Debug::LogWarning(who + ": BroomInPlayerBody is not set");
    if (!CleaningAnim) engine::Debug::LogWarning(who + ": CleaningAnim is not set; the sweep does not animate");
    if (!E_UiLocked) engine::Debug::LogWarning(who + ": E_UiLocked is not set; no prompt shows");
    if (!PickSoundX) engine::Debug::LogWarning(who + ": PickSoundX is not set; the broom moves silently");
    ScenePart::SetActive(Broom, true);
    ScenePart::SetActive(BroomInPlayerCam, false);
    ScenePart::SetActive(BroomInPlayerBody, false);
    IsDone = false;
    HasBroom = false;
    IsInside = false;
    IsDoneC = false;
    // A value left set from an earlier load would send the first E to ReturnBroom instead of
    // TakeBroom.
    YouCanClean::IsDoneCleaning = false;
    if (!knifeMission) return;
    // The listener stays on the knife's event, since OnDestroy here clears just this class's own
    // event; it therefore tests its Ref before use.
    const engine::Ref<BroomPickUpManager> self(this);
    knifeMission->onKnifePickedUp.AddListener([self] {
        if (self) self->PutBroomBack();
    });
}

void BroomPickUpManager::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player") || IsInside || IsDone || IsDoneC) return;
    SetPrompt(true);
    IsInside = true;
}

void BroomPickUpManager::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    IsInside = false;
    SetPrompt(false);
}

void BroomPickUpManager::Update() {
    // Comes before the key test because UpdatePose does nothing once HasBroom is cleared: on the
    // frame of a return it may still have to hide the body broom, which PutBack does not touch.
    UpdatePose();
    if (!UICanvasControllerInput::KeyE() || !IsInside || IsDone) return;
    if (YouCanClean::IsDoneCleaning) {
        ReturnBroom();
        return;
    }
    TakeBroom();
}

void BroomPickUpManager::UpdatePose() {
    if (!HasBroom) return;
    const bool sweeping = YouCanClean::IsCleaning;
    // Opposite values from one flag keep the two held models from showing together.
    ScenePart::SetActive(BroomInPlayerBody, sweeping);
    ScenePart::SetActive(BroomInPlayerCam, !sweeping);
    if (CleaningAnim) CleaningAnim->SetBool("Clean", sweeping);
    if (sweeping && glowingGround) glowingGround->SetActive(false);
}

// The put-back leaves the spot acting: each further E while still inside repeats it.
void BroomPickUpManager::ReturnBroom() {
    PutBack();
    SetPrompt(false);
    IsDoneC = true;
    DoorWCManager::DoorIsLocked = true;
    PlaySound();
    Bed2::CanSleep = true;
}

void BroomPickUpManager::TakeBroom() {
    if (VibrationsManager::Instance) VibrationsManager::Instance->Play("Medium");
    PickUp();
    SetPrompt(false);
    PlaySound();
    // From here Update ignores E until IsDone is cleared; PutBroomBack clears it when the knife is
    // taken, which lets the broom be taken again.
    IsDone = true;
    DoorWCManager::DoorIsLocked = false;
    if (broomOutline) broomOutline->SetOutlineActive(false);
    if (glowingGround) glowingGround->SetActive(true);
    if (knifeMission) knifeMission->PutKnifeBack();
}

// Also registered by name in Describe, so it can run without TakeBroom; it then changes the models
// and HasBroom and raises the event, but leaves IsDone, the door and the knife alone.
void BroomPickUpManager::PickUp() {
    ScenePart::SetActive(Broom, false);
    ScenePart::SetActive(BroomInPlayerCam, true);
    HasBroom = true;
    onBroomPickedUp.Invoke(true);
}

void BroomPickUpManager::PutBack() {
    ScenePart::SetActive(Broom, true);
    ScenePart::SetActive(BroomInPlayerCam, false);
    HasBroom = false;
    Bed2::CanSleep = true;
    onBroomPickedUp.Invoke(false);
}

void BroomPickUpManager::PutBroomBack() {
    // The knife's event is raised at each take, with or without a broom in hand; without this test
    // such a take would play the broom sound and bar sleep.
    if (!HasBroom) return;
    ScenePart::SetActive(Broom, true);
    ScenePart::SetActive(BroomInPlayerCam, false);
    HasBroom = false;
    Bed2::CanSleep = false;
    SetPrompt(false);
    PlaySound();
    // With both latches cleared the volume arms again and E can take the broom afresh.
    IsDoneC = false;
    IsDone = false;
    onBroomPickedUp.Invoke(false);
}

void BroomPickUpManager::SetPrompt(bool shown) {
    if (E_UiLocked) E_UiLocked->SetBool("FadeIn", shown);
}

void BroomPickUpManager::PlaySound() {
    if (PickSoundX) PickSoundX->Play();
}

void BroomPickUpManager::OnDestroy() { onBroomPickedUp.RemoveAllListeners(); }

void BroomPickUpManager::Describe(engine::TypeBuilder<BroomPickUpManager>& t) {
    t.Field("PickSoundX", &BroomPickUpManager::PickSoundX);
    t.Field("IsInside", &BroomPickUpManager::IsInside);
    t.Field("IsDoneC", &BroomPickUpManager::IsDoneC);
    t.Field("E_UiLocked", &BroomPickUpManager::E_UiLocked);
    t.Field("Broom", &BroomPickUpManager::Broom);
    t.Field("BroomInPlayerCam", &BroomPickUpManager::BroomInPlayerCam);
    t.Field("BroomInPlayerBody", &BroomPickUpManager::BroomInPlayerBody);
    t.Field("CleaningAnim", &BroomPickUpManager::CleaningAnim);
    t.Field("knifeMission", &BroomPickUpManager::knifeMission);
    t.Field("glowingGround", &BroomPickUpManager::glowingGround);
    t.Field("broomOutline", &BroomPickUpManager::broomOutline);
    t.Field("onBroomPickedUp", &BroomPickUpManager::onBroomPickedUp);
    t.Method("PickUp", &BroomPickUpManager::PickUp);
    t.Method("PutBack", &BroomPickUpManager::PutBack);
    t.Method("PutBroomBack", &BroomPickUpManager::PutBroomBack);
}

ENGINE_REGISTER_TYPE(BroomPickUpManager, engine::Behaviour);

}  // namespace game
