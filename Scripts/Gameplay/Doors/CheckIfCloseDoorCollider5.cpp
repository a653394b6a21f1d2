/*
 * Registers CheckIfCloseDoorCollider5 as a component type derived from CheckIfCloseDoorCollider.
 */
#include "Scripts/Gameplay/Doors/CheckIfCloseDoorCollider5.h"

#include "Core/Types.h"

namespace game {

ENGINE_REGISTER_TYPE(CheckIfCloseDoorCollider5, CheckIfCloseDoorCollider);

}  // namespace game
