/*
 * Applies the shared ToiletBody behaviour and adds the changes to door, bed and outlines. They are
 * made as soon as E is taken, while FinishT, called 6 s later, only ends the use.
 */
#include "Scripts/Gameplay/Toilets/Toilet.h"

#include "Scripts/Gameplay/Beds/Bed.h"
#include "Scripts/Gameplay/Conversations/ConverationHandler.h"
#include "Scripts/Gameplay/Doors/Door1Manager.h"
#include "Scripts/Gameplay/OutlinedObjects.h"

namespace game {

void Toilet::Start() {
    CheckParts(*this);
    Bed::CanSleep = false;
    if (ShitG) ShitG->SetActive(false);
}

// The prompt depends on facing and `IsDone` alone, with no further condition.
void Toilet::OnTriggerStay(engine::Collider& other) { Stay(*this, other, true); }

void Toilet::OnTriggerExit(engine::Collider& other) { Leave(other); }

void Toilet::Update() {
    if (!TakeE()) return;
    SetPrompt(false);
    Door1Manager::DoorIsLocked = false;
    ConverationHandler::noInteraction = true;
    Bed::CanSleep = true;
    Bed::NeedToGoToToilet = false;
    // Sets `IsDone`, which makes TakeE refuse every later press; without this call the block would
    // run again on the next E.
    BeginUse(*this);
    if (toiletOutline) toiletOutline->SetOutlineActive(false);
    if (bedOutline) bedOutline->SetOutlineActive(true);
}

void Toilet::FinishT() { EndUse(); }

void Toilet::Describe(engine::TypeBuilder<Toilet>& t) {
    DescribeBody(t);
    t.Field("toiletOutline", &Toilet::toiletOutline);
    t.Field("bedOutline", &Toilet::bedOutline);
    t.Method("FinishT", &Toilet::FinishT);
}

ENGINE_REGISTER_TYPE(Toilet, engine::Behaviour);

}  // namespace game
