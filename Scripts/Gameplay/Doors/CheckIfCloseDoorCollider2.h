#pragma once

#include "Core/Statics.h"
#include "Scripts/Gameplay/Doors/CheckIfCloseDoorCollider.h"

namespace game {

// The detector of door 2. Its flag lives for the run: a scene start does not reset it.
class CheckIfCloseDoorCollider2 : public CheckIfCloseDoorCollider {
public:
    static inline engine::Static<bool> IsCloseToDoor{false};

protected:
    void SetIsCloseToDoor(bool isCloseToDoor) override { IsCloseToDoor = isCloseToDoor; }
};

}  // namespace game
