/*
 * Registers CheckIfCloseDoorCollider7 as a component type derived from CheckIfCloseDoorCollider.
 */
#include "Scripts/Gameplay/Doors/CheckIfCloseDoorCollider7.h"

#include "Core/Types.h"

namespace game {

ENGINE_REGISTER_TYPE(CheckIfCloseDoorCollider7, CheckIfCloseDoorCollider);

}  // namespace game
