#pragma once

#include "Core/Behaviour.h"

namespace game {

// The music keeper: its object (tagged "MusicTag") survives scene loads unless another music
// object already exists, in which case it removes itself.
class Soundmanager : public engine::Behaviour {
public:
    void Awake() override;
};

}  // namespace game
