#pragma once

#include "Audio/AudioSource.h"
#include "Core/Behaviour.h"
#include "Core/Ref.h"

namespace game {

// Holds the host's voice sources for the scene data; nothing in code plays them.
class Bromm : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> WelcomeVoice;
    engine::Ref<engine::AudioSource> PlayerRoomPlz;
    engine::Ref<engine::AudioSource> SUREE;
    engine::Ref<engine::AudioSource> TX;

    static void Describe(engine::TypeBuilder<Bromm>& t);
};

}  // namespace game
