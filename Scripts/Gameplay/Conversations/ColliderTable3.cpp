/*
 * Runs a two-step talk and keeps two chore flags, cleanUpDone and hasBroom, in the same saved
 * record. Events from the cleaning spot and the broom spot update the flags and save at once. On a
 * restore the steps are replayed first, then RestoreChores brings broom, outline, glow and door
 * into line with the flags.
 */
#include "Scripts/Gameplay/Conversations/ColliderTable3.h"

#include <string>

#include "Core/Log.h"
#include "Core/Types.h"
#include "Scripts/Gameplay/Beds/Bed2.h"
#include "Scripts/Gameplay/Doors/Door1Manager2.h"
#include "Scripts/Gameplay/Doors/DoorWCManager.h"
#include "Scripts/Gameplay/OutlinedObjects.h"
#include "Scripts/Gameplay/Tasks/BoxTaskManager.h"
#include "Scripts/Gameplay/Tasks/BroomPickUpManager.h"
#include "Scripts/Gameplay/Tasks/GlowingGround.h"
#include "Scripts/Gameplay/Tasks/YouCanClean.h"
#include "Scripts/Gameplay/Toilets/Toilet3.h"

namespace game {

void ColliderTable3::Start() {
    ConverationHandler::Start();
    // This flag and the next are static and not tied to this object's life, so Start sets them
    // whatever an earlier scene left.
    Bed2::NeedToGoToToilet = false;
    BoxTaskManager::BrommLetYou = false;
    const std::string who = "Conversation '" + gameObject().name + "'";
    if (!broomOutline) engine::Debug::LogWarning(who + " has no broom outline");
    if (!glowingGround) engine::Debug::LogWarning(who + " has no glow marker");
    const engine::Ref<ColliderTable3> self(this);
    if (youCanClean) {
        youCanClean->onCleanUpDone.AddListener([self] {
            if (self) self->OnCleanUpDone();
        });
    } else {
        engine::Debug::LogWarning(who + " has no cleaning spot to listen to");
    }
    if (broomPickUpManager) {
        broomPickUpManager->onBroomPickedUp.AddListener([self](bool held) {
            if (self) self->OnBroomPickedUp(held);
        });
    } else {
        engine::Debug::LogWarning(who + " has no broom spot to listen to");
    }
}

void ColliderTable3::OnCleanUpDone() {
    values.cleanUpDone = true;
    SaveConversation();
}

void ColliderTable3::OnBroomPickedUp(bool held) {
    // An event raised while a restore is running still changes the flag, but SaveConversation then
    // skips the write.
    values.hasBroom = held;
    SaveConversation();
}

void ColliderTable3::OnPrefsReady() {
    LoadConversation(nullptr, [this] { RestoreChores(); });
}

void ColliderTable3::RestoreChores() {
    if (values.cleanUpDone) {
        // The replayed end of step 0 switches this outline on, so it has to go off after the
        // replay, not before.
        if (broomOutline) broomOutline->SetOutlineActive(false);
        if (youCanClean) youCanClean->FinishCleaning();
    } else if (values.hasBroom) {
        DoorWCManager::DoorIsLocked = false;
        if (glowingGround) glowingGround->SetActive(true);
    }
    if (!broomPickUpManager) return;
    if (values.hasBroom) {
        // Both done marks are lowered before PickUp, so the call finds the spot not done. This
        // holds also when cleanUpDone is true: the cleaning is finished above, then the broom is
        // taken.
        BroomPickUpManager::IsDone = false;
        broomPickUpManager->IsDoneC = false;
        broomPickUpManager->PickUp();
        return;
    }
    // With both flags false the broom spot is left as it is.
    if (!values.cleanUpDone) return;
    broomPickUpManager->IsDoneC = true;
    BroomPickUpManager::IsDone = true;
    broomPickUpManager->PutBack();
}

void ColliderTable3::HandleSegments() { PlaySegment(segmentIndex == 0 ? cleanToiletSegment : getTheBroomSegment); }

void ColliderTable3::OnSegmentFinished() {
    if (segmentIndex != 0) return;
    SetSegmentIndex(1);
    if (broomOutline) broomOutline->SetOutlineActive(true);
    Door1Manager2::DoorIsLocked = false;
    Toilet3::DoIHavePic = false;
}

void ColliderTable3::Describe(engine::TypeBuilder<ColliderTable3>& t) {
    t.Field("broomOutline", &ColliderTable3::broomOutline);
    t.Field("youCanClean", &ColliderTable3::youCanClean);
    t.Field("broomPickUpManager", &ColliderTable3::broomPickUpManager);
    t.Field("cleanToiletSegment", &ColliderTable3::cleanToiletSegment);
    t.Field("getTheBroomSegment", &ColliderTable3::getTheBroomSegment);
    t.Field("glowingGround", &ColliderTable3::glowingGround);
}

ENGINE_REGISTER_TYPE(ColliderTable3, ConverationHandler);

}  // namespace game
