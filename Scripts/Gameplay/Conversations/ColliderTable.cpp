/*
 * Runs a four-step talk whose steps advance in two ways: the ends of segments lead from 0 to 1 and
 * from 2 to 3, while step 2 is set by the bed's event. HandleSegments picks what E starts at the
 * present step, and OnSegmentFinished applies the outcome to doors and outlines. The door 3 event
 * sets a saved flag beside the step, which is handed back to the door after a restore.
 */
#include "Scripts/Gameplay/Conversations/ColliderTable.h"

#include "Core/Log.h"
#include "Core/Types.h"
#include "Scenes/SceneManager.h"
#include "Scripts/Core/LoadingScene.h"
#include "Scripts/Gameplay/Beds/BedCollider.h"
#include "Scripts/Gameplay/Doors/Door1Manager.h"
#include "Scripts/Gameplay/Doors/Door3Manager.h"
#include "Scripts/Gameplay/Doors/DoorWCManager.h"
#include "Scripts/Gameplay/OutlinedObjects.h"

namespace game {

namespace {
void SetOutline(const engine::Ref<OutlinedObjects>& group, bool on) {
    if (group) group->SetOutlineActive(on);
}
}  // namespace

void ColliderTable::Start() {
    ConverationHandler::Start();
    // The listeners capture a Ref and test it, so an event raised when this object is gone does
    // nothing.
    const engine::Ref<ColliderTable> self(this);
    if (bed) {
        bed->onWentToBedFirstTime.AddListener([self] {
            if (self) self->OnWentToBed();
        });
    } else {
        engine::Debug::LogWarning("Conversation '" + gameObject().name + "' has no bed to listen to");
    }
    if (door3Manager) {
        door3Manager->onBodyShown.AddListener([self] {
            if (self) self->OnBodyShown();
        });
    } else {
        engine::Debug::LogWarning("Conversation '" + gameObject().name + "' has no door 3 to listen to");
    }
}

void ColliderTable::OnWentToBed() { SetSegmentIndex(2); }

void ColliderTable::OnBodyShown() {
    values.skipBody = true;
    SaveConversation();
}

void ColliderTable::OnPrefsReady() {
    // The first callback runs for each restored step and tells the bed at step 2 that it has been
    // tried; the second runs once, after the steps.
    LoadConversation(
        [this](int i) {
            if (i == 2 && bed) bed->TriedToSleep();
        },
        [this] {
            if (values.skipBody && door3Manager) door3Manager->SetSkipBody();
        });
}

void ColliderTable::HandleSegments() {
    switch (segmentIndex) {
        case 0:
            PlaySegment(askForRoomSegment);
            return;
        case 1:
            // The count grows when the answer ends, so asks 1 to 4 see 0 to 3 and play it, and the
            // fifth sees 4 and loads the scene. It is not saved: a restore at step 1 begins again
            // at 0.
            if (jumpScareCount < 4) {
                PlaySegment(roomUpstairsSegment);
                return;
            }
            if (LoadingScene::Instance) {
                LoadingScene::Instance->LoadJumpscare(0);
                return;
            }
            engine::Debug::LogWarning("Conversation '" + gameObject().name +
                                      "' found no scene loader; loading the jump scare directly");
            engine::SceneManager::LoadScene("JumpScare");
            return;
        case 2:
            PlaySegment(askForToiletSegment);
            return;
        default:
            PlaySegment(toiletOnTheLeftSegment);
            return;
    }
}

void ColliderTable::OnSegmentFinished() {
    switch (segmentIndex) {
        case 0:
            SetOutline(roomDoorOutline, true);
            Door1Manager::DoorIsLocked = false;
            SetSegmentIndex(1);
            return;
        // The step stays at 1 until the bed event moves it. A replay up to step 2 passes here once
        // too and raises the count to 1.
        case 1:
            ++jumpScareCount;
            return;
        case 2:
            SetOutline(toiletOutline, true);
            SetOutline(bedOutline, false);
            SetOutline(roomDoorOutline, false);
            DoorWCManager::DoorIsLocked = false;
            SetSegmentIndex(3);
            return;
        default:
            return;
    }
}

void ColliderTable::Describe(engine::TypeBuilder<ColliderTable>& t) {
    t.Field("bed", &ColliderTable::bed);
    t.Field("roomDoorOutline", &ColliderTable::roomDoorOutline);
    t.Field("toiletOutline", &ColliderTable::toiletOutline);
    t.Field("bedOutline", &ColliderTable::bedOutline);
    t.Field("door3Manager", &ColliderTable::door3Manager);
    t.Field("askForRoomSegment", &ColliderTable::askForRoomSegment);
    t.Field("askForToiletSegment", &ColliderTable::askForToiletSegment);
    t.Field("roomUpstairsSegment", &ColliderTable::roomUpstairsSegment);
    t.Field("toiletOnTheLeftSegment", &ColliderTable::toiletOnTheLeftSegment);
}

ENGINE_REGISTER_TYPE(ColliderTable, ConverationHandler);

}  // namespace game
