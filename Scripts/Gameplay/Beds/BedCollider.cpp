/*
 * Runs the first-night bed from Update. An E marks the attempt through TriedToSleep and then
 * raises onWentToBedFirstTime; Intracted answers by Bed::CanSleep with sleep or a refusal line.
 * Once Sleep::SLP has brought the skip overlay, a Space during sleep calls WakeUp, which asks for
 * the second night.
 */
#include "Scripts/Gameplay/Beds/BedCollider.h"

#include "Core/Types.h"
#include "Scripts/Core/LoadingScene.h"
#include "Scripts/Gameplay/Beds/Bed.h"
#include "Scripts/Gameplay/Doors/Door5Manager.h"
#include "Scripts/Gameplay/OutlinedObjects.h"
#include "Scripts/Gameplay/SceanManeger.h"
#include "Scripts/Player/CharacterControler.h"
#include "Scripts/Player/Sleep.h"
#include "Scripts/Player/UICanvasControllerInput.h"

namespace game {

void BedCollider::Start() { Begin(*this, BLABLABLA); }

void BedCollider::Update() {
    if (Sleep::SLP) ShowSkip(BLABLABLA);
    if (TakeE()) {
        // The flags are set before the event, so listeners already find activatedBedOnce and
        // NeedToGoToToilet true.
        TriedToSleep();
        onWentToBedFirstTime.Invoke();
    }
    if (IntractedB && !SpamS) Intracted();
    // canSkip and SleepingRN tell this Space from the one that dismisses a refusal; SpamS2 keeps
    // repeated presses from loading the scene again.
    if (UICanvasControllerInput::KeySpace() && canSkip && SleepingRN && !SpamS2) {
        SpamS2 = true;
        WakeUp();
    }
    if (_IsInside) Face(*this);
    // Runs last, so the pause button follows an overlay shown in this same frame.
    FollowOverlay(BLABLABLA);
}

// After the acceptance the facing test goes on, so the prompt follows the view while sleeping.
void BedCollider::Intracted() {
    if (Bed::CanSleep) {
        SceanManeger::BedSays = true;
        Accept(CharacterControler::StopW);
        return;
    }
    Refuse("I need to go bathroom before I sleep...", CharacterControler::StopW, false);
    // Disarms the bed, or Face would raise the prompt again while the refusal line stands.
    _IsInside = false;
}

void BedCollider::TriedToSleep() {
    Door5Manager::activatedBedOnce = true;
    Bed::NeedToGoToToilet = true;
    if (bedOutline) bedOutline->SetOutlineActive(false);
}

void BedCollider::GoToBathroom(bool value) { Bed::NeedToGoToToilet = value; }

void BedCollider::WakeUp() {
    AskLoader(*this, LoadingScene::SECOND_NIGHT, [](LoadingScene& l) { l.LoadSecondNight(); });
    CharacterControler::StopW = false;
}

void BedCollider::OnTriggerEnter(engine::Collider& other) { Enter(other); }
void BedCollider::OnTriggerExit(engine::Collider& other) { Leave(other); }
void BedCollider::OnDestroy() { onWentToBedFirstTime.RemoveAllListeners(); }

void BedCollider::Describe(engine::TypeBuilder<BedCollider>& t) {
    DescribeBody(t);
    t.Field("BLABLABLA", &BedCollider::BLABLABLA);
    t.Field("onWentToBedFirstTime", &BedCollider::onWentToBedFirstTime);
    t.Field("bedOutline", &BedCollider::bedOutline);
    t.Method("TriedToSleep", &BedCollider::TriedToSleep);
    t.Method("GoToBathroom", &BedCollider::GoToBathroom);
    t.Method("Intracted", &BedCollider::Intracted);
    t.Method("WakeUp", &BedCollider::WakeUp);
}

ENGINE_REGISTER_TYPE(BedCollider, engine::Behaviour);

}  // namespace game
