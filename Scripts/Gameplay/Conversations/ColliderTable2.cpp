/*
 * Runs a three-step talk coupled to a put-down spot for boxes. The first end unlocks doors and
 * moves to step 1; the spot's events then count boxes and, when all are down, set step 2, whose
 * end swaps which doors are locked. The step and the count share one saved record, and a restore
 * pushes both back into the spot.
 */
#include "Scripts/Gameplay/Conversations/ColliderTable2.h"

#include <string>

#include "Core/Log.h"
#include "Core/Types.h"
#include "Scripts/Gameplay/Doors/Door1Manager2.h"
#include "Scripts/Gameplay/Doors/Door4Manager.h"
#include "Scripts/Gameplay/Doors/DoorWCManager.h"
#include "Scripts/Gameplay/OutlinedObjects.h"
#include "Scripts/Gameplay/Tasks/BoxTaskManager.h"
#include "Scripts/Gameplay/Tasks/putBoxDownManager.h"

namespace game {

void ColliderTable2::Start() {
    ConverationHandler::Start();
    if (!putBoxDownManager) {
        engine::Debug::LogWarning("Conversation '" + gameObject().name + "' has no box put-down spot to listen to");
        return;
    }
    const engine::Ref<ColliderTable2> self(this);
    putBoxDownManager->onAllDone.AddListener([self] {
        if (self) self->OnAllDone();
    });
    putBoxDownManager->onBoxDone.AddListener([self] {
        if (self) self->OnBoxDone();
    });
}

void ColliderTable2::OnAllDone() {
    // Raised before SetSegmentIndex, which writes the whole record, so that step and count reach
    // the store in one save.
    values.boxesPutDownCount += 1;
    SetSegmentIndex(2);
}

void ColliderTable2::OnBoxDone() {
    values.boxesPutDownCount += 1;
    SaveConversation();
}

void ColliderTable2::OnPrefsReady() {
    LoadConversation(
        [this](int i) {
            if (i == 2 && putBoxDownManager) putBoxDownManager->PutAllBoxesInPlace();
        },
        [this] {
            // Runs after the steps are replayed. A record with step 1 and count 2 first repeats
            // the end of step 0, then passes 2 here; a count of 0 is passed on too.
            if (putBoxDownManager) putBoxDownManager->PutBoxInPlace(values.boxesPutDownCount);
        });
}

void ColliderTable2::HandleSegments() {
    switch (segmentIndex) {
        case 0:
            PlaySegment(cleaningSegment);
            return;
        case 1:
            PlaySegment(takeTheBoxesSegment);
            return;
        default:
            PlaySegment(goodNightSegment);
            return;
    }
}

void ColliderTable2::OnSegmentFinished() {
    switch (segmentIndex) {
        case 0:
            if (outlinedDownstairsBoxesManager) outlinedDownstairsBoxesManager->SetOutlineActive(true);
            BoxTaskManager::BrommLetYou = true;
            Door1Manager2::DoorIsLocked = false;
            Door4Manager::DoorIsLocked = false;
            SetSegmentIndex(1);
            return;
        case 1:
            return;
        default:
            // The step stays at 2, and a restore does not replay the end of the last step, so
            // after a reload this talk must be heard again before it changes these doors.
            DoorWCManager::DoorIsLocked = false;
            Door1Manager2::DoorIsLocked = true;
            Door1Manager2::HasWCReson = true;
            noInteraction = true;
            return;
    }
}

void ColliderTable2::Describe(engine::TypeBuilder<ColliderTable2>& t) {
    t.Field("outlinedDownstairsBoxesManager", &ColliderTable2::outlinedDownstairsBoxesManager);
    t.Field("putBoxDownManager", &ColliderTable2::putBoxDownManager);
    t.Field("cleaningSegment", &ColliderTable2::cleaningSegment);
    t.Field("takeTheBoxesSegment", &ColliderTable2::takeTheBoxesSegment);
    t.Field("goodNightSegment", &ColliderTable2::goodNightSegment);
}

ENGINE_REGISTER_TYPE(ColliderTable2, ConverationHandler);

}  // namespace game
