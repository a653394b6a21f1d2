/*
 * Runs a two-step conversation whose first end opens the way and starts the countdown.
 * ConverationHandler does the facing test, the line play and the saving, with
 * CharacterControlerB's flags handed to it by Walker(); this class adds its own entry and exit
 * handling. A saved step 1 is rebuilt by replaying OnSegmentFinished, so that method must give the
 * right state without a talk before it.
 */
#include "Scripts/Gameplay/Conversations/BrommCollider5.h"

#include "Core/Log.h"
#include "Core/Types.h"
#include "Physics/Collider.h"
#include "Rendering/Camera.h"
#include "Scripts/Player/CharacterControlerB.h"

namespace game {

ConverationHandler::WalkerFlags BrommCollider5::Walker() const {
    return {*CharacterControlerB::StopW, *CharacterControlerB::CanS, *CharacterControlerB::NormalWalking};
}

void BrommCollider5::Start() {
    // The base call schedules the restore, which waits 0.1 s before it replays anything. The
    // closed state set below is therefore in place first, and a replayed end can undo it.
    ConverationHandler::Start();
    noInteraction = false;
    CharacterControlerB::CanS = true;
    SetSubsActive(false, false);
    if (Timer) {
        Timer->SetActive(false);
    } else {
        engine::Debug::LogWarning("Conversation '" + gameObject().name + "': Timer is not set");
    }
    if (StopCollider) {
        StopCollider->SetActive(true);
    } else {
        engine::Debug::LogWarning("Conversation '" + gameObject().name + "': StopCollider is not set");
    }
}

void BrommCollider5::OnPrefsReady() { LoadConversation(nullptr, nullptr); }

void BrommCollider5::SetPrompt(bool shown) {
    if (E_UiLocked) E_UiLocked->SetBool("FadeIn", shown);
}

void BrommCollider5::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player") || isInside || noInteraction) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Debug::LogWarning("Conversation '" + gameObject().name + "' found no main camera");
        return;
    }
    _player = &camera->transform();
    // Needed here because the base shows the prompt only when facing begins, and a facing mark
    // kept from the last visit would make it skip that.
    SetPrompt(true);
    isInside = true;
    CharacterControlerB::CanS = false;
    CharacterControlerB::NormalWalking = true;
}

// Leaving keeps the facing mark: the test that clears it runs only inside the volume.
void BrommCollider5::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    isInside = false;
    SetPrompt(false);
    CharacterControlerB::CanS = true;
}

void BrommCollider5::HandleSegments() {
    if (segmentIndex == 0) {
        PlaySegment(letMeGoSegment);
        return;
    }
    PlaySegment(whatAreYouWaitingForSegment);
}

void BrommCollider5::OnSegmentFinished() {
    // Ends of later talks stop here, so the music and the timer are not started again.
    if (segmentIndex != 0) return;
    SetSegmentIndex(1);
    if (StopCollider) StopCollider->SetActive(false);
    CharacterControlerB::NormalWalking = false;
    // The base clears this after a played segment, but a replay calls this method directly.
    CharacterControlerB::StopW = false;
    CharacterControlerB::CanS = true;
    if (musicAction) musicAction->Play();
    if (Timer) Timer->SetActive(true);
}

void BrommCollider5::Describe(engine::TypeBuilder<BrommCollider5>& t) {
    t.Field("Timer", &BrommCollider5::Timer);
    t.Field("musicAction", &BrommCollider5::musicAction);
    t.Field("StopCollider", &BrommCollider5::StopCollider);
    t.Field("letMeGoSegment", &BrommCollider5::letMeGoSegment);
    t.Field("whatAreYouWaitingForSegment", &BrommCollider5::whatAreYouWaitingForSegment);
}

ENGINE_REGISTER_TYPE(BrommCollider5, ConverationHandler);

}  // namespace game
