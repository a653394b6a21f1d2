#pragma once

#include "Core/Behaviour.h"
#include "Core/Statics.h"

namespace game {

// A zone volume: its static flag tells whether the player's collider is inside.
// Its start does nothing, so the flag keeps what the previous visit of the mid-night scene left.
class Lobby1 : public engine::Behaviour {
public:
    static inline engine::Static<bool> PlayerIsInLobby{false};

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
