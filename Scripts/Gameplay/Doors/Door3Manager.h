#pragma once

#include <memory>

#include "Animation/Animator.h"
#include "Audio/AudioClip.h"
#include "Core/Behaviour.h"
#include "Core/Event.h"
#include "Core/GameObject.h"
#include "Core/Statics.h"
#include "Scripts/Gameplay/Doors/DoorBody.h"

namespace game {

// Door 3 of the first night: the first opening from the room side drops the body bag into the
// corridor, and 2 s later the bag is gone. A restored play that has seen the bag skips it.
class Door3Manager : public engine::Behaviour, public DoorBody {
public:
    static inline engine::Static<bool> DoorIsLocked{false};
    static inline engine::Static<bool> IsItEntringOrExiting{false};

    engine::Ref<engine::Animator> BodyBagAnimator;
    engine::Ref<engine::GameObject> BodyBagObject;
    engine::Event<> onBodyShown;

    void SetSkipBody();
    void Destroyit();

    void Start() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<Door3Manager>& t);

protected:
    void OnOpened(bool entering) override;

private:
    static Flags FlagSet();
    void ShowBag();

    std::shared_ptr<engine::AudioClip> m_BodyAudioClip;
    bool skipBody = false;
};

}  // namespace game
