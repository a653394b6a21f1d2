/*
 * Hands the player's current position to a navigation agent as its destination. Start only warns
 * about unset references; Update tests both again, so one that is missing or destroyed later just
 * stops new destinations.
 */
#include "Scripts/Gameplay/Scares/enemyFollow.h"

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Core/Types.h"

namespace game {

void enemyFollow::Start() {
    if (!Enemy) engine::Debug::LogWarning("enemyFollow '" + gameObject().name + "': Enemy is not set");
    if (!Player) engine::Debug::LogWarning("enemyFollow '" + gameObject().name + "': Player is not set");
}

void enemyFollow::Update() {
    if (Enemy && Player) Enemy->SetDestination(Player->position());
}

void enemyFollow::Describe(engine::TypeBuilder<enemyFollow>& t) {
    t.Field("Enemy", &enemyFollow::Enemy);
    t.Field("Player", &enemyFollow::Player);
}

ENGINE_REGISTER_TYPE(enemyFollow, engine::Behaviour);

}  // namespace game
