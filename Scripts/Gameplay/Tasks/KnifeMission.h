#pragma once

#include <memory>

#include "Animation/Animator.h"
#include "Audio/AudioClip.h"
#include "Audio/AudioSource.h"
#include "Core/Behaviour.h"
#include "Core/Event.h"
#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "Core/Statics.h"

namespace game {

// The knife on the lobby's wall. E in its volume takes it, after a held broom has gone back to
// its spot. `playerHasKnife` is kept across scene loads for the rest of the run: a later scene
// starts with the knife in the guest's hand and none on its wall.
class KnifeMission : public engine::Behaviour {
public:
    static inline engine::Static<bool> playerHasKnife{false};

    // Raised when the knife is taken, before anything else changes.
    engine::Event<> onKnifePickedUp;

    // The knife back on its wall. A host it killed stays dead: the winning exit stays as it is.
    void PutKnifeBack();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<KnifeMission>& t);

private:
    void SetPrompt(bool shown);

    std::shared_ptr<engine::AudioClip> m_PickUp;
    engine::Ref<engine::Animator> m_InteractButtonAnimator;
    engine::Ref<engine::GameObject> m_PlayerKnife;
    engine::Ref<engine::GameObject> wallKnife;
    engine::Ref<engine::AudioSource> source;
    bool canTakeKnife = false;
    bool isInside = false;
};

}  // namespace game
