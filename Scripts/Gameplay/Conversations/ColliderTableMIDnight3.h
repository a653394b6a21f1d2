#pragma once

#include "Scripts/Gameplay/Conversations/ConverationHandler.h"

namespace game {

// The host of the night after the chase, with the mid-night walker: the first talk asks why the
// guest is still awake and opens door 1, closes the toilet and lets the bed take him; later talks
// send him to sleep.
class ColliderTableMIDnight3 : public ConverationHandler {
public:
    static void Describe(engine::TypeBuilder<ColliderTableMIDnight3>& t);

protected:
    void Start() override;
    void OnSegmentFinished() override;
    void HandleSegments() override;
    WalkerFlags Walker() const override;
    int LastStep() const override { return 1; }

private:
    Segment whyStillAwakeSegment;
    Segment goSleepNowSegment;
};

}  // namespace game
