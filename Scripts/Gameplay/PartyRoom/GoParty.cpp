#include "Scripts/Gameplay/PartyRoom/GoParty.h"

#include "Core/Types.h"
#include "Physics/Collider.h"
#include "Scripts/Core/ScenePart.h"
#include "Scripts/Gameplay/PartyRoom/ExitGame1.h"

namespace game {

void GoParty::OnEnable() {
    registrations.push_back(ExitGame1::OnExitHiddenSecret->AddListener([self = engine::Ref<GoParty>(this)] {
        if (self) self->HandleOnExitGame();
    }));
}

void GoParty::OnDestroy() {
    for (const engine::ListenerToken& token : registrations) ExitGame1::OnExitHiddenSecret->RemoveListener(token);
    registrations.clear();
}

void GoParty::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player") || _enter) return;
    _enter = true;
    ScenePart::SetActive(party, true);
    ScenePart::SetActive(mainGame, false);
    if (!ScenePart::Check(*this, "GoParty", "m_Volume", bool(m_Volume))) return;
    // While the room is already shown (the guest walked out and in again, or through another
    // entry) the volume wears the secret's look: that is not the look to go back to.
    if (m_Volume->profile != m_HiddenSecretProfile) {
        normalProfile = m_Volume->profile;
        switched = true;
    }
    m_Volume->profile = m_HiddenSecretProfile;
}

void GoParty::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag("Player")) _enter = false;
}

// An entry that never switched the volume leaves it alone: several entries may share one volume.
void GoParty::HandleOnExitGame() {
    if (!switched || !m_Volume) return;
    m_Volume->profile = normalProfile;
    switched = false;
}

void GoParty::Describe(engine::TypeBuilder<GoParty>& t) {
    t.Field("party", &GoParty::party);
    t.Field("mainGame", &GoParty::mainGame);
    t.Field("m_Volume", &GoParty::m_Volume);
    t.Field("m_HiddenSecretProfile", &GoParty::m_HiddenSecretProfile);
    t.Field("normalProfile", &GoParty::normalProfile);
    t.Field("_enter", &GoParty::_enter);
    t.Method("HandleOnExitGame", &GoParty::HandleOnExitGame);
}

ENGINE_REGISTER_TYPE(GoParty, engine::Behaviour);

}  // namespace game
