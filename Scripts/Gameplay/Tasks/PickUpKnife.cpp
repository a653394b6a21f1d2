/*
 * Counts E presses made inside a trigger volume and shows the player's knife object once the count
 * is reached. The trigger callbacks only open and close the counting through `IsInside`; Update
 * does the rest. After the hand-over `isComplitlyDone` stops further presses from being counted.
 */
#include "Scripts/Gameplay/Tasks/PickUpKnife.h"

#include "Core/Log.h"
#include "Core/Types.h"
#include "Physics/Collider.h"
#include "Scripts/Player/UICanvasControllerInput.h"

namespace game {

void PickUpKnife::Start() {
    if (!KnifeOnPlayer) {
        engine::Debug::LogWarning("Knife pick-up '" + gameObject().name + "': KnifeOnPlayer is not set");
        return;
    }
    KnifeOnPlayer->SetActive(false);
}

void PickUpKnife::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Player") && !IsInside) IsInside = true;
}

void PickUpKnife::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    IsInside = false;
    // Leaving clears `IsDone` alone. `isComplitlyDone` stays set, which keeps a second visit from
    // handing the knife over again.
    IsDone = false;
}

// A start value from the scene data at or above the count hands the knife over at the next E.
void PickUpKnife::Update() {
    if (!IsInside || !UICanvasControllerInput::KeyE() || IsDone || isComplitlyDone) return;
    SpamNumber += 1;
    // From 0, three presses make the count 1, 2 and 3 and return here; the next makes it 4 and
    // goes on.
    if (SpamNumber < kPressesForKnife) return;
    engine::Debug::Log("Drop A KEY");
    IsDone = true;
    if (KnifeOnPlayer) KnifeOnPlayer->SetActive(true);
    isComplitlyDone = true;
    HasKnife = true;
}

void PickUpKnife::Describe(engine::TypeBuilder<PickUpKnife>& t) {
    t.Field("KnifeOnPlayer", &PickUpKnife::KnifeOnPlayer);
    t.Field("IsInside", &PickUpKnife::IsInside);
    t.Field("IsDone", &PickUpKnife::IsDone);
    t.Field("SpamNumber", &PickUpKnife::SpamNumber);
    t.Field("isComplitlyDone", &PickUpKnife::isComplitlyDone);
}

ENGINE_REGISTER_TYPE(PickUpKnife, engine::Behaviour);

}  // namespace game
