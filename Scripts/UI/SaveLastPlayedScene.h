#pragma once

#include "Core/Behaviour.h"

namespace game {

// Placed in every scene that Continue may resume: stores the scene's name as the last one played.
class SaveLastPlayedScene : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace game
