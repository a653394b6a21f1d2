/*
 * Watches the shared OnionLeft, which onionD lowers, turns a count of 0 into the DoneOnions flag
 * that Timer reads, and rewrites the label every frame.
 */
#include "Scripts/Gameplay/Onions/OnionManager.h"

#include <string>

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Core/Types.h"

namespace game {

void OnionManager::Start() {
    OnionLeft = 40;
    if (!OLText) engine::Debug::LogWarning("OnionManager '" + gameObject().name + "': OLText is not set");
}

void OnionManager::Update() {
    // Holds on every frame the count stays at 0, so the log line and the flag write repeat.
    if (OnionLeft == 0) {
        engine::Debug::Log("You WIN");
        DoneOnions = true;
    }
    DisplayO(OnionLeft);
}

void OnionManager::DisplayO(int timeToDisplay) {
    (void)timeToDisplay;
    if (OLText) OLText->text = std::to_string(OnionLeft) + "<size=40>/40</size>";
}

void OnionManager::Describe(engine::TypeBuilder<OnionManager>& t) { t.Field("OLText", &OnionManager::OLText); }

ENGINE_REGISTER_TYPE(OnionManager, engine::Behaviour);

}  // namespace game
