#pragma once

#include "Audio/AudioSource.h"
#include "Core/Behaviour.h"
#include "Core/GameObject.h"
#include "Core/Statics.h"
#include "Scripts/Gameplay/Doors/DoorBody.h"

namespace game {

// The toilet door. Once the guest has dismissed the outcry at the dead body, opening it from the
// WC side shows the host behind it: a punch, a black screen and silence, then the fifth night.
class DoorWCManager : public engine::Behaviour, public DoorBody {
public:
    static inline engine::Static<bool> DoorIsLocked{false};
    static inline engine::Static<bool> IsItEntringOrExiting{false};

    engine::Ref<engine::GameObject> BlackImage;
    engine::Ref<engine::AudioSource> punchSound;
    engine::Ref<engine::AudioSource> scareSound;
    engine::Ref<engine::GameObject> Brommy;

    void LastNight();
    void FifthNight();

    void Start() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<DoorWCManager>& t);

protected:
    void OnOpened(bool entering) override;

private:
    static Flags FlagSet();
};

}  // namespace game
