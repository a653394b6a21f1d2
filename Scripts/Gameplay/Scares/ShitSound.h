#pragma once

#include "Audio/AudioSource.h"
#include "Core/Behaviour.h"
#include "Core/Ref.h"

namespace game {

// A gag sound, played when the scene data calls Fart.
class ShitSound : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> FartSFX;

    void Fart();

    static void Describe(engine::TypeBuilder<ShitSound>& t);
};

}  // namespace game
