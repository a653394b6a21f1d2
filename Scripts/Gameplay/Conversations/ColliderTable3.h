#pragma once

#include "Core/Ref.h"
#include "Scripts/Gameplay/Conversations/ConverationHandler.h"

namespace game {

class BroomPickUpManager;
class GlowingGround;
class OutlinedObjects;
class YouCanClean;

// The host of the third night: the first talk sends the guest to clean the toilet and opens the
// stair hall; later talks ask for the broom again. It saves whether the cleaning has begun and
// whether the guest holds the broom, and rebuilds the broom and the cleaning from them.
class ColliderTable3 : public ConverationHandler {
public:
    static void Describe(engine::TypeBuilder<ColliderTable3>& t);

protected:
    void Start() override;
    void OnPrefsReady() override;
    void OnSegmentFinished() override;
    void HandleSegments() override;
    int LastStep() const override { return 1; }

private:
    void OnCleanUpDone();
    void OnBroomPickedUp(bool held);
    void RestoreChores();

    engine::Ref<OutlinedObjects> broomOutline;
    engine::Ref<YouCanClean> youCanClean;
    engine::Ref<BroomPickUpManager> broomPickUpManager;
    Segment cleanToiletSegment;
    Segment getTheBroomSegment;
    engine::Ref<GlowingGround> glowingGround;
};

}  // namespace game
