#pragma once

#include <string>

#include "Core/Behaviour.h"
#include "Core/Routine.h"
#include "Core/Statics.h"
#include "Scripts/Gameplay/Doors/DoorOneBody.h"

namespace game {

// Door 1 of the later nights. Locked for a toilet reason, its first E shows the guest's own line,
// stops the walker and unlocks the toilet door; the dismissal lets the second night's toilet offer
// itself.
class Door1Manager2 : public engine::Behaviour, public DoorOneBody {
public:
    static inline engine::Static<bool> DoorIsLocked{false};
    static inline engine::Static<bool> IsItEntringOrExiting{false};
    // While the door is locked, the lock is for a toilet reason. No start resets it.
    static inline engine::Static<bool> HasWCReson{false};

    // The guest's refusal line (scene data).
    std::string refusalLine;

    void Start() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<Door1Manager2>& t);

protected:
    void OnLockedE() override;
    void OnDismissed() override;

private:
    static Flags FlagSet();
    void ShowRefusal();
    engine::Routine wait();
};

}  // namespace game
