#pragma once

#include "Core/Ref.h"
#include "Scripts/Gameplay/Conversations/ConverationHandler.h"

namespace game {

class BedCollider;
class Door3Manager;
class OutlinedObjects;

// The reception desk of the first night: the room, the upstairs answer (the fifth ask loads the
// jump scare), and once the bed has been tried, the toilet. It remembers a body bag seen.
class ColliderTable : public ConverationHandler {
public:
    static void Describe(engine::TypeBuilder<ColliderTable>& t);

protected:
    void Start() override;
    void OnPrefsReady() override;
    void OnSegmentFinished() override;
    void HandleSegments() override;
    int LastStep() const override { return 3; }

private:
    void OnWentToBed();
    void OnBodyShown();

    int jumpScareCount = 0;
    engine::Ref<BedCollider> bed;
    engine::Ref<OutlinedObjects> roomDoorOutline;
    engine::Ref<OutlinedObjects> toiletOutline;
    engine::Ref<OutlinedObjects> bedOutline;
    engine::Ref<Door3Manager> door3Manager;
    Segment askForRoomSegment;
    Segment askForToiletSegment;
    Segment roomUpstairsSegment;
    Segment toiletOnTheLeftSegment;
};

}  // namespace game
