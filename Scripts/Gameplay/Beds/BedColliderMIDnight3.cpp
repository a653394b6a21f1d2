/*
 * Runs a bed that accepts or refuses a sleeper by one static flag and asks for the next scene when
 * the sleep is skipped. Update works in a fixed order: skip hint, E, request, Space, facing,
 * overlay. The bed routines it calls are inherited; its own part is the walker whose StopW it
 * passes on and the scene it asks for.
 */
#include "Scripts/Gameplay/Beds/BedColliderMIDnight3.h"

#include "Core/Types.h"
#include "Scripts/Core/LoadingScene.h"
#include "Scripts/Player/CharacterControlerMID.h"
#include "Scripts/Player/Sleep.h"
#include "Scripts/Player/UICanvasControllerInput.h"

namespace game {

void BedColliderMIDnight3::Start() { Begin(*this, BLABLABLA2); }

void BedColliderMIDnight3::Update() {
    if (Sleep::SLP) ShowSkip(BLABLABLA2);
    TakeE();
    if (IntractedB && !SpamS) Intracted();
    if (UICanvasControllerInput::KeySpace() && canSkip && SleepingRN && !SpamS2) {
        // Set before the call, so a second Space finds the flag up and does not ask the loader
        // again.
        SpamS2 = true;
        WakeUp2();
    }
    if (_IsInside) Face(*this);
    FollowOverlay(BLABLABLA2);
}

// The bed stays armed after a refusal, so the prompt follows the view; E waits for a new visit.
void BedColliderMIDnight3::Intracted() {
    // ColliderTableMIDnight3 raises this flag when its first talk ends, also when a restore
    // replays that end.
    if (CanSleepMIDnight3) {
        Accept(CharacterControlerMID::StopW);
        return;
    }
    Refuse("I just had the worst nightmare ever...I can't sleep now.", CharacterControlerMID::StopW, false);
}

void BedColliderMIDnight3::CanSkip() {
    if (BlackImage) BlackImage->SetActive(true);
    ShowSkip(BLABLABLA2);
}

void BedColliderMIDnight3::WakeUp2() {
    AskLoader(*this, LoadingScene::FOURTH_NIGHT, [](LoadingScene& l) { l.LoadFourthNight(); });
    CharacterControlerMID::StopW = false;
}

void BedColliderMIDnight3::OnTriggerEnter(engine::Collider& other) { Enter(other); }
void BedColliderMIDnight3::OnTriggerExit(engine::Collider& other) { Leave(other); }

void BedColliderMIDnight3::Describe(engine::TypeBuilder<BedColliderMIDnight3>& t) {
    DescribeBody(t);
    t.Field("BLABLABLA2", &BedColliderMIDnight3::BLABLABLA2);
    t.Field("BlackImage", &BedColliderMIDnight3::BlackImage);
    t.Method("Intracted", &BedColliderMIDnight3::Intracted);
    t.Method("CanSkip", &BedColliderMIDnight3::CanSkip);
    t.Method("WakeUp2", &BedColliderMIDnight3::WakeUp2);
}

ENGINE_REGISTER_TYPE(BedColliderMIDnight3, engine::Behaviour);

}  // namespace game
