/*
 * Runs the second-night bed. Update takes the E, and Intracted either starts the sleep together
 * with the nightmare's load or picks a refusal line by putBoxDownManager::IsAllDone. When
 * Sleep::SLP turns true, the walker is freed and CanSkip is scheduled to show the overlay.
 */
#include "Scripts/Gameplay/Beds/BedCollider2.h"

#include "Core/Types.h"
#include "Scripts/Core/LoadingScene.h"
#include "Scripts/Gameplay/Beds/Bed2.h"
#include "Scripts/Gameplay/SceanManeger.h"
#include "Scripts/Gameplay/Tasks/putBoxDownManager.h"
#include "Scripts/Player/CharacterControler.h"
#include "Scripts/Player/Sleep.h"

namespace game {

void BedCollider2::Start() { Begin(*this, BLABLABLA2); }

// The nightmare is already loading when the sleep animation ends: the guest gets the walker back
// and the skip overlay comes 9 s later.
void BedCollider2::Update() {
    if (Sleep::SLP && !SpamS2) {
        // The latch keeps later frames with SLP still true from scheduling CanSkip again.
        SpamS2 = true;
        CharacterControler::StopW = false;
        Invoke("CanSkip", 9.0f);
    }
    TakeE();
    if (IntractedB && !SpamS) Intracted();
    if (_IsInside) Face(*this);
}

void BedCollider2::Intracted() {
    // CanSleep is tested first, so it wins whatever the box task says; with it false, finished
    // boxes give the line about telling Tovo.
    if (Bed2::CanSleep) {
        SceanManeger::BedSays = true;
        Accept(CharacterControler::StopW);
        AskLoader(*this, LoadingScene::NIGHTMARE_1, [](LoadingScene& l) { l.LoadNightmare(0); });
    } else if (putBoxDownManager::IsAllDone) {
        Refuse("I need to tell Tovo that I have done the task.", CharacterControler::StopW, false);
    } else {
        Refuse("I need to take the boxes first", CharacterControler::StopW, true);
    }
    // Reached in all three cases, so the facing test stops during the sleep as well as during a
    // refusal.
    _IsInside = false;
}

void BedCollider2::CanSkip() { ShowSkip(BLABLABLA2); }

void BedCollider2::OnTriggerEnter(engine::Collider& other) { Enter(other); }
void BedCollider2::OnTriggerExit(engine::Collider& other) { Leave(other); }

void BedCollider2::Describe(engine::TypeBuilder<BedCollider2>& t) {
    DescribeBody(t);
    t.Field("BLABLABLA2", &BedCollider2::BLABLABLA2);
    t.Method("Intracted", &BedCollider2::Intracted);
    t.Method("CanSkip", &BedCollider2::CanSkip);
}

ENGINE_REGISTER_TYPE(BedCollider2, engine::Behaviour);

}  // namespace game
