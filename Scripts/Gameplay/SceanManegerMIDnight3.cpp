/*
 * Shows the floor group the player is on, or both, by choosing one pair of states per frame and
 * passing it to ShowFloors. Start shows both, so nothing is hidden before the first Update.
 */
#include "Scripts/Gameplay/SceanManegerMIDnight3.h"

#include "Core/Log.h"
#include "Core/Types.h"
#include "Scripts/Gameplay/Level2MID.h"
#include "Scripts/Gameplay/Lobby1.h"

namespace game {

void SceanManegerMIDnight3::Start() {
    BedSays = false;
    if (!L1 || !L2) {
        engine::Debug::LogWarning("SceanManegerMIDnight3 on '" + gameObject().name + "': a floor group is not set");
    }
    ShowFloors(true, true);
}

void SceanManegerMIDnight3::Update() {
    const bool inLobby = Lobby1::PlayerIsInLobby;
    const bool upstairs = Level2MID::PlayerIsInLevel2;
    if (inLobby && !BedSays) {
        ShowFloors(true, false);
    } else if (upstairs && !BedSays) {
        ShowFloors(false, true);
    }
    // This case excludes the two above, so ShowFloors runs exactly once per frame. With both zone
    // flags set and BedSays false, the lobby wins and the upper floor is hidden.
    if ((!inLobby && !upstairs) || BedSays) ShowFloors(true, true);
}

void SceanManegerMIDnight3::ShowFloors(bool ground, bool upstairs) {
    if (L1) L1->SetActive(ground);
    if (L2) L2->SetActive(upstairs);
}

void SceanManegerMIDnight3::Describe(engine::TypeBuilder<SceanManegerMIDnight3>& t) {
    t.Field("L1", &SceanManegerMIDnight3::L1);
    t.Field("L2", &SceanManegerMIDnight3::L2);
}

ENGINE_REGISTER_TYPE(SceanManegerMIDnight3, engine::Behaviour);

}  // namespace game
