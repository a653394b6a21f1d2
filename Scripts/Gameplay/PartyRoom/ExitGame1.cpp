/*
 * Enabling the component schedules ExitGameA by name, which swaps the two scene objects and then
 * raises a static event.
 */
#include "Scripts/Gameplay/PartyRoom/ExitGame1.h"

#include "Core/Log.h"
#include "Core/Types.h"
#include "Scripts/Core/ScenePart.h"

namespace game {

engine::Event<> ExitGame1::WithEmptyHandler() {
    engine::Event<> event;
    event.AddListener([] {});
    return event;
}

void ExitGame1::OnEnable() { Invoke("ExitGameA", kStaySeconds); }

void ExitGame1::ExitGameA() {
    engine::Debug::Log("EXIT");
    ScenePart::SetActive(party, false);
    ScenePart::SetActive(mainGame, true);
    // Raised last, so listeners run after the room is switched off and the hotel switched on.
    OnExitHiddenSecret->Invoke();
}

void ExitGame1::Describe(engine::TypeBuilder<ExitGame1>& t) {
    t.Field("party", &ExitGame1::party);
    t.Field("mainGame", &ExitGame1::mainGame);
    t.Method("ExitGameA", &ExitGame1::ExitGameA);
}

ENGINE_REGISTER_TYPE(ExitGame1, engine::Behaviour);

}  // namespace game
