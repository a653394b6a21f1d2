#pragma once

#include "Audio/AudioSource.h"
#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "Scripts/Gameplay/Conversations/ConverationHandler.h"

namespace game {

// The host of the last night, with the fifth night's walker. A blocker stands at door 1 until the
// first talk (the host's let-me-go) ends: it goes, the guest walks free, the music plays and the
// onion countdown starts. Later talks ask what he is waiting for. The prompt shows as soon as the
// guest walks in, and facing the host counts from far off.
class BrommCollider5 : public ConverationHandler {
public:
    engine::Ref<engine::GameObject> Timer;
    engine::Ref<engine::AudioSource> musicAction;
    engine::Ref<engine::GameObject> StopCollider;

    static void Describe(engine::TypeBuilder<BrommCollider5>& t);

protected:
    void Start() override;
    void OnPrefsReady() override;
    void OnSegmentFinished() override;
    void HandleSegments() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    WalkerFlags Walker() const override;
    float FacingThreshold() const override { return 0.3f; }
    int LastStep() const override { return 1; }

private:
    void SetPrompt(bool shown);

    Segment letMeGoSegment;
    Segment whatAreYouWaitingForSegment;
};

}  // namespace game
