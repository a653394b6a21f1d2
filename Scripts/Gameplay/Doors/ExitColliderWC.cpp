/*
 * Registers the trigger that sets the side flag of `DoorWCManager` to false.
 */
#include "Scripts/Gameplay/Doors/ExitColliderWC.h"

#include "Core/Types.h"

namespace game {

ENGINE_REGISTER_TYPE(ExitColliderWC, engine::Behaviour);

}  // namespace game
