/*
 * Runs a two-step talk whose progress is saved as the step alone. Walker() makes
 * ConverationHandler stop and free CharacterControlerMID instead of the default walker, and the
 * end of step 0 sets the static flag that BedColliderMIDnight3 reads before it accepts a sleeper.
 */
#include "Scripts/Gameplay/Conversations/ColliderTableMIDnight3.h"

#include "Core/Types.h"
#include "Scripts/Gameplay/Beds/Bed2.h"
#include "Scripts/Gameplay/Beds/BedColliderMIDnight3.h"
#include "Scripts/Gameplay/Doors/Door1Manager2.h"
#include "Scripts/Gameplay/Tasks/BoxTaskManager.h"
#include "Scripts/Gameplay/Toilets/Toilet3.h"
#include "Scripts/Player/CharacterControlerMID.h"

namespace game {

ConverationHandler::WalkerFlags ColliderTableMIDnight3::Walker() const {
    return {*CharacterControlerMID::StopW, *CharacterControlerMID::CanS, *CharacterControlerMID::NormalWalking};
}

void ColliderTableMIDnight3::Start() {
    ConverationHandler::Start();
    Bed2::NeedToGoToToilet = false;
    BoxTaskManager::BrommLetYou = false;
    // No callbacks are needed: for a saved step 1 the replayed OnSegmentFinished alone restores
    // the door, the toilet flag and the bed flag.
    LoadConversation(nullptr, nullptr);
}

void ColliderTableMIDnight3::HandleSegments() {
    if (segmentIndex == 0) {
        PlaySegment(whyStillAwakeSegment);
        return;
    }
    PlaySegment(goSleepNowSegment);
}

void ColliderTableMIDnight3::OnSegmentFinished() {
    // Later talks change nothing and leave the step at 1.
    if (segmentIndex != 0) return;
    SetSegmentIndex(1);
    Door1Manager2::DoorIsLocked = false;
    Toilet3::DoIHavePic = false;
    BedColliderMIDnight3::CanSleepMIDnight3 = true;
}

void ColliderTableMIDnight3::Describe(engine::TypeBuilder<ColliderTableMIDnight3>& t) {
    t.Field("whyStillAwakeSegment", &ColliderTableMIDnight3::whyStillAwakeSegment);
    t.Field("goSleepNowSegment", &ColliderTableMIDnight3::goSleepNowSegment);
}

ENGINE_REGISTER_TYPE(ColliderTableMIDnight3, ConverationHandler);

}  // namespace game
