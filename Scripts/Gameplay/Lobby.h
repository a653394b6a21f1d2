#pragma once

#include "Core/Behaviour.h"
#include "Core/Statics.h"

namespace game {

// A zone volume: its static flag tells whether the player's collider is inside.
// The flag is set afresh when a zone of this kind starts.
class Lobby : public engine::Behaviour {
public:
    static inline engine::Static<bool> PlayerIsInLobby{false};

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
