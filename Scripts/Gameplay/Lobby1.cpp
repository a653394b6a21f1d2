/*
 * Raises PlayerIsInLobby on entry and lowers it on exit; this flag is separate from the one in
 * Lobby.
 */
#include "Scripts/Gameplay/Lobby1.h"

#include "Core/Types.h"
#include "Physics/Collider.h"

namespace game {

void Lobby1::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Player")) PlayerIsInLobby = true;
}

void Lobby1::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag("Player")) PlayerIsInLobby = false;
}

ENGINE_REGISTER_TYPE(Lobby1, engine::Behaviour);

}  // namespace game
