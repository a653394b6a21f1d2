#pragma once

#include "Animation/Animator.h"
#include "Core/Ref.h"
#include "Core/Routine.h"
#include "Scripts/Gameplay/Conversations/ConverationHandler.h"

namespace game {

class BroomPickUpManager;
class WTF;

// The host of the fourth night: the first talk opens the WC and the stair hall, later talks send
// the guest to clean again. A guest who holds the knife and faces the host kills him with E: the
// winning exit opens and, 1 s later, the dead host's segment plays. It saves whether the guest
// holds the broom; the kill is not saved, so after a restore the host stands again.
class ColliderTable4 : public ConverationHandler {
public:
    static constexpr float kDeadSegmentDelay = 1.0f;

    static void Describe(engine::TypeBuilder<ColliderTable4>& t);

protected:
    void Start() override;
    void OnPrefsReady() override;
    void OnSegmentFinished() override;
    void HandleSegments() override;
    void Update() override;
    int LastStep() const override { return 1; }

private:
    void OnBroomPickedUp(bool held);
    void RestoreBroom();
    void KillBromm();
    engine::Routine DelayDeadBrommSeg();

    engine::Ref<engine::Animator> m_BrommAnimator;
    engine::Ref<engine::Animator> m_KnifeAnimator;
    engine::Ref<BroomPickUpManager> broomPickUpManager;
    engine::Ref<WTF> deadBodyCollider;
    Segment everythingOkaySegment;
    Segment goCleanTheToiletSegment;
    Segment brommDeadSegment;
    bool brommDead = false;
};

}  // namespace game
