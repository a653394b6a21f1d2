#pragma once

#include "Core/Behaviour.h"
#include "Core/Statics.h"
#include "Scripts/Gameplay/Doors/DoorBody.h"

namespace game {

class OutlinedObjects;

// The guest room's door. Opening it hands the outline hint from the door to the bed, the bed only
// the first time in a scene unless the guest has already tried to sleep.
class Door5Manager : public engine::Behaviour, public DoorBody {
public:
    static inline engine::Static<bool> DoorIsLocked{false};
    static inline engine::Static<bool> IsItEntringOrExiting{false};
    static inline engine::Static<bool> activatedBedOnce{false};

    void Start() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<Door5Manager>& t);

protected:
    void OnOpened(bool entering) override;

private:
    static Flags FlagSet();

    engine::Ref<OutlinedObjects> roomDoorOutline;
    engine::Ref<OutlinedObjects> bedOutline;
};

}  // namespace game
