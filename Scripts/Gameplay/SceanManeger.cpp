/*
 * Sets the two floor groups each frame from static flags, whether or not anything changed. Update
 * picks the case; ShowGroundFloor and ShowUpstairs also raise an event, held to one per change of
 * floor by two latches, where each method sets its own and clears the other's.
 */
#include "Scripts/Gameplay/SceanManeger.h"

#include "Core/Log.h"
#include "Core/Types.h"
#include "Scripts/Core/ScenePart.h"
#include "Scripts/Gameplay/Level2.h"
#include "Scripts/Gameplay/Lobby.h"

namespace game {
void SceanManeger::Start() {
    BedSays = false;
    if (!L1 || !L2) engine::Debug::LogWarning("SceanManeger on '" + gameObject().name + "': a floor group is not set");
}

void SceanManeger::Update() {
    if (Lobby::PlayerIsInLobby && !BedSays) {
        ShowGroundFloor();
    } else if (Level2::PlayerIsInLevel2 && !BedSays) {
        ShowUpstairs();
    }
    if ((!Lobby::PlayerIsInLobby && !Level2::PlayerIsInLevel2) || BedSays) {
        ScenePart::SetActive(L1, true);
        ScenePart::SetActive(L2, true);
    }
}

void SceanManeger::ShowGroundFloor() {
    ScenePart::SetActive(L1, true);
    ScenePart::SetActive(L2, false);
    // Time in neither zone leaves the latches alone: lobby, neither, lobby raises onLevel1 once,
    // while lobby, upstairs, lobby raises it twice.
    if (l1Once) return;
    l2Once = false;
    l1Once = true;
    onLevel1.Invoke();
}

void SceanManeger::ShowUpstairs() {
    ScenePart::SetActive(L1, false);
    ScenePart::SetActive(L2, true);
    if (l2Once) return;
    l2Once = true;
    l1Once = false;
    onLevel2.Invoke();
}

void SceanManeger::Describe(engine::TypeBuilder<SceanManeger>& t) {
    t.Field("L1", &SceanManeger::L1);
    t.Field("L2", &SceanManeger::L2);
    t.Field("onLevel1", &SceanManeger::onLevel1);
    t.Field("onLevel2", &SceanManeger::onLevel2);
}

ENGINE_REGISTER_TYPE(SceanManeger, engine::Behaviour);

}  // namespace game
