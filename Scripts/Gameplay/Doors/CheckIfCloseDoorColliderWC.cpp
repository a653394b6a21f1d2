/*
 * Registers CheckIfCloseDoorColliderWC as a component type derived from CheckIfCloseDoorCollider.
 */
#include "Scripts/Gameplay/Doors/CheckIfCloseDoorColliderWC.h"

#include "Core/Types.h"

namespace game {

ENGINE_REGISTER_TYPE(CheckIfCloseDoorColliderWC, CheckIfCloseDoorCollider);

}  // namespace game
