/*
 * Drives a talk with the host from two inputs: E begins it while the guest faces him, Space moves
 * it on. The triggers and the view test maintain isFacingBromm, Update turns the inputs into
 * calls, and PlayNextConvoLine shows a line or ends the segment and calls OnSegmentFinished.
 * LoadConversation replays the ends of earlier steps through that same hook, while isLoadingData
 * holds back E and saving.
 */
#include "Scripts/Gameplay/Conversations/ConverationHandler.h"

#include <optional>
#include <string>

#include "Core/Log.h"
#include "Core/Math.h"
#include "Core/Types.h"
#include "Physics/Collider.h"
#include "Rendering/Camera.h"
#include "Scripts/Core/SaveTasks.h"
#include "Scripts/Player/CharacterControler.h"
#include "Scripts/Player/UICanvasControllerInput.h"

namespace game {

// The result refers to the walker's own flags, so a write through the temporary reaches him.
ConverationHandler::WalkerFlags ConverationHandler::Walker() const {
    return {*CharacterControler::StopW, *CharacterControler::CanS, *CharacterControler::NormalWalking};
}

void ConverationHandler::Start() {
    noInteraction = false;
    CharacterControler::CanS = true;
    WarnMissingReferences();
    SetSubsActive(false, false);
    OnPrefsReady();
}

void ConverationHandler::WarnMissingReferences() {
    const std::string who = "Conversation '" + gameObject().name + "'";
    if (!Subtitle) engine::Debug::LogWarning(who + " has no subtitle panel");
    if (!BrommText) engine::Debug::LogWarning(who + " has no host subtitle text");
    if (!PlayerText) engine::Debug::LogWarning(who + " has no player subtitle text");
    if (!E_UiLocked) engine::Debug::LogWarning(who + " has no prompt animator");
    if (transform().childCount() == 0) engine::Debug::LogWarning(who + " has no host point (first child)");
}

void ConverationHandler::SetPrompt(bool shown) {
    if (E_UiLocked) E_UiLocked->SetBool("FadeIn", shown);
}

void ConverationHandler::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player") || noInteraction) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Debug::LogWarning("Conversation '" + gameObject().name + "' found no main camera");
        return;
    }
    _player = &camera->transform();
    isInside = true;
}

void ConverationHandler::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    isFacingBromm = false;
    isInside = false;
    SetPrompt(false);
    // Facing the host takes CanS away, and UpdateIsFacingBromm returns early once isInside is
    // false, so it must be given back here.
    Walker().CanS = true;
}

void ConverationHandler::UpdateIsFacingBromm() {
    if (!isInside || !_player || transform().childCount() == 0) return;
    const engine::Vector3 d = transform().GetChild(0)->position() - _player->position();
    const float length = glm::length(d);
    // With the camera on the host point the zero vector gives a dot product of 0, below a positive
    // threshold such as 0.3, so it counts as not facing.
    const engine::Vector3 direction = length > 1e-5f ? d / length : engine::Vector3(0.0f);
    const float dot = glm::dot(direction, _player->forward());
    const WalkerFlags walker = Walker();
    // Until the saved record is read E is not taken, so no prompt may invite it: the guest
    // facing the host then is invited as the reading ends.
    if (dot > FacingThreshold() && !isLoadingData) {
        // Acting only on the change to facing keeps this test from raising the prompt that E has
        // hidden until the guest looks away and back.
        if (isFacingBromm) return;
        SetPrompt(true);
        isFacingBromm = true;
        walker.CanS = false;
        walker.NormalWalking = true;
        return;
    }
    isFacingBromm = false;
    SetPrompt(false);
    walker.CanS = true;
}

void ConverationHandler::Update() {
    UpdateIsFacingBromm();
    if (isSpamCooldown) return;
    // A segment started before the saved record is read would be the wrong one, and its end
    // could not be saved.
    if (UICanvasControllerInput::KeyE() && isFacingBromm && !waitingForInput && !isLoadingData) {
        // These are set before HandleSegments because a segment without lines ends at once and
        // clears them; set afterwards, they would leave the guest stopped.
        SetPrompt(false);
        waitingForInput = true;
        Walker().StopW = true;
        HandleSegments();
        return;
    }
    if (UICanvasControllerInput::KeySpace() && waitingForInput) PlayNextConvoLine();
}

void ConverationHandler::PlaySegment(const Segment& seg) {
    segment = seg;
    PlayNextConvoLine();
}

void ConverationHandler::PlayStandaloneSegment(const Segment& seg) {
    // No E precedes this, so the flag is set here to let Space move the lines on; the walker is
    // not stopped.
    waitingForInput = true;
    segment = seg;
    PlayNextConvoLine();
}

void ConverationHandler::PlayNextConvoLine() {
    std::optional<Line> line;
    // With two lines, the starting call shows the first, one Space the second, and the next Space
    // finds none and ends the segment. Both texts get the line; SetSubsActive decides which is
    // seen.
    if (segment.GetLine(line)) {
        SetSubsActive(true, line->isBromm);
        if (BrommText) BrommText->text = line->line;
        if (PlayerText) PlayerText->text = line->line;
        StartCoroutine(SpamCooldown());
        return;
    }
    if (segment.spokenLines.empty()) {
        engine::Debug::LogWarning("Conversation '" + gameObject().name + "' played a segment without lines at step " +
                                  std::to_string(segmentIndex));
    }
    engine::Debug::Log("SegmentFinished !");
    SetSubsActive(false, false);
    waitingForInput = false;
    Walker().StopW = false;
    // The lines are reset and the flags released before the hook, so a segment that the hook
    // starts is not undone by this ending.
    segment.ResetLines();
    OnSegmentFinished();
}

engine::Routine ConverationHandler::SpamCooldown() {
    isSpamCooldown = true;
    co_await engine::Seconds(0.2);
    isSpamCooldown = false;
}

void ConverationHandler::SetSubsActive(bool subActive, bool isBromm) {
    if (Subtitle) Subtitle->SetActive(subActive);
    if (BrommText) BrommText->gameObject().SetActive(subActive && isBromm);
    if (PlayerText) PlayerText->gameObject().SetActive(subActive && !isBromm);
}

void ConverationHandler::SetSegmentIndex(int i) {
    segmentIndex = i;
    // During a restore only the step moves: with step 2 saved, a replayed end of step 0 that sets
    // 1 must not write 1 over it.
    if (isLoadingData) return;
    values.segmentIndex = i;
    SaveConversation();
}

void ConverationHandler::SaveConversation() {
    if (isLoadingData || !SaveTasks::Instance) return;
    SaveTasks::Instance->SaveSceneData(sceneIndex, values);
}

void ConverationHandler::LoadConversation(std::function<void(int)> onSegmentProcessed,
                                          std::function<void()> afterProcessingSegments) {
    // No save until the saved record has been read: an early save would replace it with a
    // record that lost its steps.
    isLoadingData = true;
    StartCoroutine(Restore(std::move(onSegmentProcessed), std::move(afterProcessingSegments)));
}

engine::Routine ConverationHandler::Restore(std::function<void(int)> onSegmentProcessed,
                                            std::function<void()> afterProcessingSegments) {
    co_await engine::RealSeconds(0.1);
    // Even a replayed end that throws must not leave the conversation deaf and unsaved for good.
    struct LoadingEnds {
        bool& flag;
        ~LoadingEnds() { flag = false; }
    } loadingEnds{isLoadingData};
    std::optional<ValuesToSave> record;
    if (!SaveTasks::Instance) {
        engine::Debug::LogWarning("Conversation '" + gameObject().name + "' found no progress store; nothing restored");
    } else {
        SaveTasks::Instance->LoadSceneData(sceneIndex, record);
    }
    if (!record) co_return;
    values = *record;
    int last = values.segmentIndex;
    // With LastStep() at 2, a saved 5 is restored as 2 and a saved -1 as 0.
    if (last < 0 || last > LastStep()) {
        engine::Debug::LogWarning("Conversation '" + gameObject().name + "': saved step " + std::to_string(last) +
                                  " is beyond its steps 0 to " + std::to_string(LastStep()) + "; restored up to step " +
                                  std::to_string(last < 0 ? 0 : LastStep()));
        last = last < 0 ? 0 : LastStep();
    }
    // With last at 2 the order is processed 0, end 0, processed 1, end 1, processed 2. The saved
    // step itself has not ended, so its hook is not called. The loop sets segmentIndex anew each
    // turn, whatever a hook made of it.
    for (int i = 0; i <= last; ++i) {
        segmentIndex = i;
        if (onSegmentProcessed) onSegmentProcessed(i);
        if (i < last) OnSegmentFinished();
    }
    // isLoadingData is still true here, so a save made directly from this callback is dropped.
    if (afterProcessingSegments) afterProcessingSegments();
}

void ConverationHandler::Describe(engine::TypeBuilder<ConverationHandler>& t) {
    t.Field("sceneIndex", &ConverationHandler::sceneIndex);
    t.Field("E_UiLocked", &ConverationHandler::E_UiLocked);
    t.Field("SpriteE", &ConverationHandler::SpriteE);
    t.Field("Subtitle", &ConverationHandler::Subtitle);
    t.Field("PlayerText", &ConverationHandler::PlayerText);
    t.Field("BrommText", &ConverationHandler::BrommText);
}

ENGINE_REGISTER_TYPE(ConverationHandler, engine::Behaviour);

}  // namespace game
