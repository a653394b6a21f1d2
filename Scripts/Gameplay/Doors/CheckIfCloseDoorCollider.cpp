/*
 * Compares the player's forward direction with the level direction to the door and hands the
 * answer to the subclass through SetIsCloseToDoor. Entering stores the player's transform and lets
 * Update work; leaving stops it.
 */
#include "Scripts/Gameplay/Doors/CheckIfCloseDoorCollider.h"

#include <cmath>

#include "Core/GameObject.h"
#include "Core/Types.h"
#include "Physics/Collider.h"
#include "Scripts/Player/UICanvasControllerInput.h"
#include "Time/Time.h"

namespace game {

void CheckIfCloseDoorCollider::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().tag != "Player") return;
    _IsInToDoor = true;
    _player = &other.transform();
}

void CheckIfCloseDoorCollider::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().tag != "Player") return;
    // Update publishes nothing once the guest is outside, so a raised flag would stay raised
    // without this call.
    SetIsCloseToDoor(false);
    _IsInToDoor = false;
}

void CheckIfCloseDoorCollider::Update() {
    if (!_IsInToDoor || !_player) return;
    engine::Vector3 d = transform().position() - _player->position();
    d.y = 0.0f;
    const float length = std::sqrt(d.x * d.x + d.z * d.z);
    // Right on the door's own spot there is no direction; the zero vector gives a dot of 0, which
    // counts as not facing.
    d = length > 1e-5f ? d / length : engine::Vector3(0.0f);
    const float dot = glm::dot(d, _player->forward());
    bool state = false;
    // With a level forward vector, 0.7 allows about 45 degrees to either side.
    if (dot > 0.7f) {
        if (UICanvasControllerInput::KeyE()) _timer = engine::Time::time() + 1.25f;
        state = true;
    } else if (!(engine::Time::time() > _timer)) {
        // After an E at 10 s, turning away publishes nothing up to 11.25 s, so the flag stays
        // true; the first later frame lowers it.
        return;
    }
    SetIsCloseToDoor(state);
}

ENGINE_REGISTER_TYPE(CheckIfCloseDoorCollider, engine::Behaviour);

}  // namespace game
