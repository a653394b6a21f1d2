#pragma once

#include "Core/Behaviour.h"
#include "Core/Statics.h"
#include "Scripts/Gameplay/Doors/DoorBody.h"

namespace game {

// Room 7's door: locked at start; the second key opens it. An unlock by the key holds
// after the key flag has gone, until something locks the door again.
class Door7Manager : public engine::Behaviour, public DoorBody {
public:
    static inline engine::Static<bool> DoorIsLocked{false};
    static inline engine::Static<bool> IsItEntringOrExiting{false};

    void Start() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<Door7Manager>& t);

protected:
    bool UnlockedThisFrame() const override;

private:
    static Flags FlagSet();
};

}  // namespace game
