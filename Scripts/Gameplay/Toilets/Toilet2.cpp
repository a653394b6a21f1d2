/*
 * Applies the shared ToiletBody behaviour but holds the door and bed changes back until FinishT,
 * so they take effect when the player is shown again, not at the press.
 */
#include "Scripts/Gameplay/Toilets/Toilet2.h"

#include "Scripts/Gameplay/Beds/Bed2.h"
#include "Scripts/Gameplay/Conversations/ConverationHandler.h"
#include "Scripts/Gameplay/Doors/Door1Manager2.h"

namespace game {

void Toilet2::Start() {
    CheckParts(*this);
    Bed2::CanSleep = false;
}

// The flag is read anew at each notification and governs only the prompt; TakeE does not test it.
void Toilet2::OnTriggerStay(engine::Collider& other) { Stay(*this, other, Bed2::NeedToGoToToilet); }

void Toilet2::OnTriggerExit(engine::Collider& other) { Leave(other); }

void Toilet2::Update() {
    if (!TakeE()) return;
    SetPrompt(false);
    ConverationHandler::noInteraction = true;
    BeginUse(*this);
}

void Toilet2::FinishT() {
    EndUse();
    Door1Manager2::DoorIsLocked = false;
    Door1Manager2::HasWCReson = false;
    Bed2::CanSleep = true;
    // Cleared at the end of the use, which also withdraws the permission for the prompt in
    // OnTriggerStay.
    Bed2::NeedToGoToToilet = false;
}

void Toilet2::Describe(engine::TypeBuilder<Toilet2>& t) {
    DescribeBody(t);
    t.Method("FinishT", &Toilet2::FinishT);
}

ENGINE_REGISTER_TYPE(Toilet2, engine::Behaviour);

}  // namespace game
