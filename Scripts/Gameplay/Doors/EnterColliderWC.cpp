/*
 * Registers the trigger that sets the side flag of `DoorWCManager` to true.
 */
#include "Scripts/Gameplay/Doors/EnterColliderWC.h"

#include "Core/Types.h"

namespace game {

ENGINE_REGISTER_TYPE(EnterColliderWC, engine::Behaviour);

}  // namespace game
