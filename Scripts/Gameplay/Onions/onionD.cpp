/*
 * Turns the player's touch into one decrement of OnionManager::OnionLeft and the removal of this
 * object; the manager picks up the new count in its own Update.
 */
#include "Scripts/Gameplay/Onions/onionD.h"

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Core/Types.h"
#include "Physics/Collider.h"
#include "Scripts/Gameplay/Onions/OnionManager.h"

namespace game {

void onionD::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (collected) {
        engine::Debug::Log("onionD '" + gameObject().name + "': already collected");
        return;
    }
    collected = true;
    if (OnionSoundPickUp) OnionSoundPickUp->Play();
    // OnionManager tests for exactly 0, so each onion has to take off one and no more.
    OnionManager::OnionLeft = OnionManager::OnionLeft - 1;
    engine::Object::Destroy(&gameObject());
}

void onionD::Describe(engine::TypeBuilder<onionD>& t) { t.Field("OnionSoundPickUp", &onionD::OnionSoundPickUp); }

ENGINE_REGISTER_TYPE(onionD, engine::Behaviour);

}  // namespace game
