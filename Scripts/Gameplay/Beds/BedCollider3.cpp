#include "Scripts/Gameplay/Beds/BedCollider3.h"

#include "Core/Types.h"
#include "Scripts/Core/LoadingScene.h"
#include "Scripts/Gameplay/Beds/Bed2.h"
#include "Scripts/Gameplay/Tasks/BroomPickUpManager.h"
#include "Scripts/Gameplay/Tasks/KnifeMission.h"
#include "Scripts/Gameplay/Tasks/YouCanClean.h"
#include "Scripts/Player/CharacterControler.h"
#include "Scripts/Player/Sleep.h"

namespace game {

void BedCollider3::Start() { Begin(*this, BLABLABLA2); }

void BedCollider3::Update() {
    if (Sleep::SLP && !SpamS2) {
        SpamS2 = true;
        AskLoader(*this, LoadingScene::NIGHTMARE_2, [](LoadingScene& l) { l.LoadNightmare(1); });
    }
    TakeE();
    if (IntractedB && !SpamS) Intracted();
    if (_IsInside) Face(*this);
}

// The line is chosen after the acceptance too: sleep that starts while the knife is held or the
// toilet is not clean keeps its line on screen until the nightmare loads. An E that finds nothing
// to say and no sleep is over at once; left pending, it would start the sleep later, from
// anywhere, the moment the flag allowed it.
void BedCollider3::Intracted() {
    if (Bed2::CanSleep) Accept(CharacterControler::StopW);
    if (KnifeMission::playerHasKnife) {
        Refuse("I need to k*ll Tovo and get out of here !", CharacterControler::StopW, true);
    } else if (!YouCanClean::IsDoneCleaning) {
        Refuse("I need to clean the toilet first", CharacterControler::StopW, true);
    } else if (BroomPickUpManager::HasBroom) {
        Refuse("I need to put the broom back to the room", CharacterControler::StopW, false);
    } else if (!SpamS) {
        IntractedB = false;
    }
    _IsInside = false;
}

void BedCollider3::CanSkip() {
    if (BlackImage) BlackImage->SetActive(true);
    ShowSkip(BLABLABLA2);
}

void BedCollider3::WakeUp2() {
    AskLoader(*this, LoadingScene::THIRD_NIGHT, [](LoadingScene& l) { l.LoadThirdNight(); });
    CharacterControler::StopW = false;
}

void BedCollider3::OnTriggerEnter(engine::Collider& other) { Enter(other); }
void BedCollider3::OnTriggerExit(engine::Collider& other) { Leave(other); }

void BedCollider3::Describe(engine::TypeBuilder<BedCollider3>& t) {
    DescribeBody(t);
    t.Field("BLABLABLA2", &BedCollider3::BLABLABLA2);
    t.Field("BlackImage", &BedCollider3::BlackImage);
    t.Method("Intracted", &BedCollider3::Intracted);
    t.Method("CanSkip", &BedCollider3::CanSkip);
    t.Method("WakeUp2", &BedCollider3::WakeUp2);
}

ENGINE_REGISTER_TYPE(BedCollider3, engine::Behaviour);

}  // namespace game
