/*
 * Ends a stand-up sequence by activating the player object and destroying the object that carries
 * this component.
 */
#include "Scripts/Player/StandUpAnimation.h"

#include "Core/Log.h"
#include "Core/Types.h"

namespace game {

void StandUpAnimation::FinishStandUp() {
    if (Player) {
        Player->SetActive(true);
    } else {
        engine::Debug::LogWarning("StandUpAnimation on '" + gameObject().name + "': no player to hand control to");
    }
    // Runs with or without a player, so the object goes away in both cases.
    engine::Object::Destroy(&gameObject());
}

void StandUpAnimation::Describe(engine::TypeBuilder<StandUpAnimation>& t) {
    t.Field("Player", &StandUpAnimation::Player);
    t.Method("FinishStandUp", &StandUpAnimation::FinishStandUp);
}

ENGINE_REGISTER_TYPE(StandUpAnimation, engine::Behaviour);

}  // namespace game
