#pragma once

#include "Animation/Animator.h"
#include "Audio/AudioSource.h"
#include "Core/Behaviour.h"
#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "Core/Statics.h"
#include "Core/Transform.h"

namespace game {

// The picture frame that hides the key of door 6. Facing the picture, each E turns it by 2
// degrees; the 45th press drops the key and takes it in the same frame. The count survives
// leaving the volume, so the presses may be spread over several visits.
class pictureFraim : public engine::Behaviour {
public:
    static constexpr int kPressesForKey = 45;

    engine::Ref<engine::AudioSource> KeyPickUp;
    engine::Ref<engine::GameObject> m_InteractUI;
    bool IsInside = false;
    bool IsDone = false;
    int SpamNumber = 0;
    engine::Ref<engine::GameObject> Picture;
    engine::Ref<engine::GameObject> Key;
    bool canPickUpKey = false;
    // The guest holds the key of door 6; door 6's start clears it.
    static inline engine::Static<bool> HasKey{false};
    bool isComplitlyDone = false;
    engine::Ref<engine::Animator> E_UiLocked;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<pictureFraim>& t);

private:
    void CountPress();
    void RevealKey();
    void TakeKey();
    void UpdateFacing();
    void SetPrompt(bool shown);

    bool _IsInside = false;
    engine::Ref<engine::Transform> _player;
};

}  // namespace game
