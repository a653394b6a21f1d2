#pragma once

#include "Core/Behaviour.h"
#include "Core/Statics.h"
#include "Scripts/Gameplay/Doors/DoorBody.h"

namespace game {

// Door 3 of the later nights: nothing locks it.
class Door3Manager2 : public engine::Behaviour, public DoorBody {
public:
    static inline engine::Static<bool> DoorIsLocked{false};
    static inline engine::Static<bool> IsItEntringOrExiting{false};

    void Start() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<Door3Manager2>& t);

private:
    static Flags FlagSet();
};

}  // namespace game
