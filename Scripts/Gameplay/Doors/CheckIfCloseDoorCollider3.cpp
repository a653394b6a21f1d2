/*
 * Registers CheckIfCloseDoorCollider3 as a component type derived from CheckIfCloseDoorCollider.
 */
#include "Scripts/Gameplay/Doors/CheckIfCloseDoorCollider3.h"

#include "Core/Types.h"

namespace game {

ENGINE_REGISTER_TYPE(CheckIfCloseDoorCollider3, CheckIfCloseDoorCollider);

}  // namespace game
