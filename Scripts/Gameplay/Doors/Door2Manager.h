#pragma once

#include "Core/Behaviour.h"
#include "Core/Statics.h"
#include "Scripts/Gameplay/Doors/DoorBody.h"

namespace game {

// Room 2's door: locked at every start; only `IsAlwaysOpen` opens it.
class Door2Manager : public engine::Behaviour, public DoorBody {
public:
    static inline engine::Static<bool> DoorIsLocked{false};
    static inline engine::Static<bool> IsItEntringOrExiting{false};

    void Start() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<Door2Manager>& t);

private:
    static Flags FlagSet();
};

}  // namespace game
