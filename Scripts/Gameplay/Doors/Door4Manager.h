#pragma once

#include "Core/Behaviour.h"
#include "Core/Statics.h"
#include "Scripts/Gameplay/Doors/DoorBody.h"

namespace game {

// The box store's door: locked at start until the second night's host lets the guest in.
class Door4Manager : public engine::Behaviour, public DoorBody {
public:
    static inline engine::Static<bool> DoorIsLocked{false};
    static inline engine::Static<bool> IsItEntringOrExiting{false};

    void Start() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<Door4Manager>& t);

private:
    static Flags FlagSet();
};

}  // namespace game
