#pragma once

#include "Audio/AudioSource.h"
#include "Core/Behaviour.h"
#include "Core/Ref.h"

namespace game {

// One onion of the fifth night: the guest walking into it collects it.
class onionD : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> OnionSoundPickUp;

    void OnTriggerEnter(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<onionD>& t);

private:
    // The onion's object goes only at the end of the frame; a second entry before then (another
    // collider of the guest, or a way out and back in) must not count it again.
    bool collected = false;
};

}  // namespace game
