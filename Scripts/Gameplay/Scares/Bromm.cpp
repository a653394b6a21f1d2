/*
 * Only registers the four audio source fields with the type builder; no behaviour runs here.
 */
#include "Scripts/Gameplay/Scares/Bromm.h"

#include "Core/Types.h"

namespace game {

void Bromm::Describe(engine::TypeBuilder<Bromm>& t) {
    t.Field("WelcomeVoice", &Bromm::WelcomeVoice);
    t.Field("PlayerRoomPlz", &Bromm::PlayerRoomPlz);
    t.Field("SUREE", &Bromm::SUREE);
    t.Field("TX", &Bromm::TX);
}

ENGINE_REGISTER_TYPE(Bromm, engine::Behaviour);

}  // namespace game
