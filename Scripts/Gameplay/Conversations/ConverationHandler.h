#pragma once

#include <functional>

#include "Animation/Animator.h"
#include "Core/Behaviour.h"
#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "Core/Statics.h"
#include "Core/Transform.h"
#include "Scripts/Core/ValuesToSave.h"
#include "Scripts/Gameplay/Conversations/Segment.h"
#include "UI/Text.h"

namespace game {

// A conversation with the host: a trigger volume with an E prompt. Facing the host inside it
// shows the prompt, E plays the segment of the current step line by line on Space, and the end
// of a segment applies its effects. The step is saved as one record under `sceneIndex` and
// replayed 0.1 s (real time) after the start. Subclasses choose the segments and their effects.
class ConverationHandler : public engine::Behaviour {
public:
    // While raised, entering a conversation's volume does not arm it; a guest already inside can
    // still talk.
    static inline engine::Static<bool> noInteraction{false};

    int sceneIndex = 0;
    engine::Ref<engine::Animator> E_UiLocked;
    engine::Ref<engine::GameObject> SpriteE;
    engine::Ref<engine::GameObject> Subtitle;
    engine::Ref<engine::Text> PlayerText;
    engine::Ref<engine::Text> BrommText;

    static void Describe(engine::TypeBuilder<ConverationHandler>& t);

protected:
    // The walker flags a conversation writes: the ordinary walker's unless a subclass says
    // otherwise.
    struct WalkerFlags {
        bool& StopW;
        bool& CanS;
        bool& NormalWalking;
    };

    void Start() override;
    virtual void OnPrefsReady() {}
    virtual void LoadConversation(std::function<void(int)> onSegmentProcessed,
                                  std::function<void()> afterProcessingSegments);
    virtual void SaveConversation();
    virtual void OnSegmentFinished() = 0;
    virtual void PlayNextConvoLine();
    virtual void PlaySegment(const Segment& seg);
    virtual void PlayStandaloneSegment(const Segment& seg);
    virtual void UpdateIsFacingBromm();
    void Update() override;
    virtual void HandleSegments() = 0;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void SetSegmentIndex(int i);
    void SetSubsActive(bool subActive, bool isBromm);

    virtual WalkerFlags Walker() const;
    virtual float FacingThreshold() const { return 0.85f; }
    // The highest step this conversation has a segment for; a saved step above it is not replayed.
    virtual int LastStep() const = 0;

    bool waitingForInput = false;
    bool isSpamCooldown = false;
    bool isFacingBromm = false;
    bool isInside = false;
    int segmentIndex = 0;
    // The segment playing, or the one played last.
    Segment segment;
    engine::Ref<engine::Transform> _player;
    ValuesToSave values;

private:
    engine::Routine Restore(std::function<void(int)> onSegmentProcessed, std::function<void()> afterProcessingSegments);
    engine::Routine SpamCooldown();
    void SetPrompt(bool shown);
    void WarnMissingReferences();

    bool isLoadingData = false;
};

}  // namespace game
