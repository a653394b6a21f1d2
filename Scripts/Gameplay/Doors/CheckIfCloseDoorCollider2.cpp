/*
 * Registers CheckIfCloseDoorCollider2, which adds only its own flag to the shared detector.
 */
#include "Scripts/Gameplay/Doors/CheckIfCloseDoorCollider2.h"

#include "Core/Types.h"

namespace game {

ENGINE_REGISTER_TYPE(CheckIfCloseDoorCollider2, CheckIfCloseDoorCollider);

}  // namespace game
