#pragma once

#include "Core/Behaviour.h"
#include "Core/Statics.h"
#include "Scripts/Gameplay/Doors/DoorOneBody.h"

namespace game {

// A door-1 variant that only `IsAlwaysOpen` opens. No side trigger writes its side, so it always
// opens the exiting way.
class Door1Manager3 : public engine::Behaviour, public DoorOneBody {
public:
    static inline engine::Static<bool> DoorIsLocked{false};
    static inline engine::Static<bool> IsItEntringOrExiting{false};
    static inline engine::Static<bool> HasWCReson{false};

    void Start() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<Door1Manager3>& t);

protected:
    void OnLockedE() override;

private:
    static Flags FlagSet();
};

}  // namespace game
