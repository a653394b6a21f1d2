/*
 * Keeps PlayerIsInLevel2 in step with the player entering and leaving; Start sets it to false, so
 * it then waits for an entry.
 */
#include "Scripts/Gameplay/Level2.h"

#include "Core/Types.h"
#include "Physics/Collider.h"

namespace game {

void Level2::Start() { PlayerIsInLevel2 = false; }

void Level2::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Player")) PlayerIsInLevel2 = true;
}

void Level2::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag("Player")) PlayerIsInLevel2 = false;
}

ENGINE_REGISTER_TYPE(Level2, engine::Behaviour);

}  // namespace game
