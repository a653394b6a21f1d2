#pragma once

#include "Core/Ref.h"
#include "Scripts/Gameplay/Conversations/ConverationHandler.h"

namespace game {

class OutlinedObjects;
class putBoxDownManager;

// The host of the second night: the first talk opens doors 1 and 4 for the box task, further
// talks repeat the request, and once the third box is down the good-night talk opens the WC and
// locks door 1 with the bathroom reason. It saves the boxes put down.
class ColliderTable2 : public ConverationHandler {
public:
    static void Describe(engine::TypeBuilder<ColliderTable2>& t);

protected:
    void Start() override;
    void OnPrefsReady() override;
    void OnSegmentFinished() override;
    void HandleSegments() override;
    int LastStep() const override { return 2; }

private:
    void OnBoxDone();
    void OnAllDone();

    engine::Ref<OutlinedObjects> outlinedDownstairsBoxesManager;
    engine::Ref<game::putBoxDownManager> putBoxDownManager;
    Segment cleaningSegment;
    Segment takeTheBoxesSegment;
    Segment goodNightSegment;
};

}  // namespace game
