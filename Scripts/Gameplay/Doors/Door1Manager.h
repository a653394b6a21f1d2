#pragma once

#include "Core/Behaviour.h"
#include "Core/Statics.h"
#include "Scripts/Gameplay/Doors/DoorOneBody.h"

namespace game {

// Door 1 of the first night, between the lobby and the stair hall: locked at start until the host
// sends the guest upstairs. Its message is only ever raised by the scene data.
class Door1Manager : public engine::Behaviour, public DoorOneBody {
public:
    static inline engine::Static<bool> DoorIsLocked{false};
    static inline engine::Static<bool> IsItEntringOrExiting{false};

    void Start() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<Door1Manager>& t);

private:
    static Flags FlagSet();
};

}  // namespace game
