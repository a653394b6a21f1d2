/*
 * Registers CheckIfCloseDoorCollider1 as a component type derived from CheckIfCloseDoorCollider.
 */
#include "Scripts/Gameplay/Doors/CheckIfCloseDoorCollider1.h"

#include "Core/Types.h"

namespace game {

ENGINE_REGISTER_TYPE(CheckIfCloseDoorCollider1, CheckIfCloseDoorCollider);

}  // namespace game
