/*
 * Sets PlayerIsInLevel2 when a collider tagged Player enters and clears it when one leaves; other
 * tags change nothing.
 */
#include "Scripts/Gameplay/Level2MID.h"

#include "Core/Types.h"
#include "Physics/Collider.h"

namespace game {

void Level2MID::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Player")) PlayerIsInLevel2 = true;
}

void Level2MID::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag("Player")) PlayerIsInLevel2 = false;
}

ENGINE_REGISTER_TYPE(Level2MID, engine::Behaviour);

}  // namespace game
