/*
 * Registers CheckIfCloseDoorCollider4 as a component type derived from CheckIfCloseDoorCollider.
 */
#include "Scripts/Gameplay/Doors/CheckIfCloseDoorCollider4.h"

#include "Core/Types.h"

namespace game {

ENGINE_REGISTER_TYPE(CheckIfCloseDoorCollider4, CheckIfCloseDoorCollider);

}  // namespace game
