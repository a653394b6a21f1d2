/*
 * Tracks the player's presence in PlayerIsInLobby; Start presets it to true, so it reads as inside
 * without an enter callback.
 */
#include "Scripts/Gameplay/Lobby.h"

#include "Core/Types.h"
#include "Physics/Collider.h"

namespace game {

void Lobby::Start() { PlayerIsInLobby = true; }

void Lobby::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Player")) PlayerIsInLobby = true;
}

void Lobby::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag("Player")) PlayerIsInLobby = false;
}

ENGINE_REGISTER_TYPE(Lobby, engine::Behaviour);

}  // namespace game
