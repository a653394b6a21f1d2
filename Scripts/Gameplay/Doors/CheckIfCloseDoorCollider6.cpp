/*
 * Registers CheckIfCloseDoorCollider6 as a component type derived from CheckIfCloseDoorCollider.
 */
#include "Scripts/Gameplay/Doors/CheckIfCloseDoorCollider6.h"

#include "Core/Types.h"

namespace game {

ENGINE_REGISTER_TYPE(CheckIfCloseDoorCollider6, CheckIfCloseDoorCollider);

}  // namespace game
