/*
 * Registers the trigger that sets the side flag of `Door7Manager` to false.
 */
#include "Scripts/Gameplay/Doors/ExitCollider7.h"

#include "Core/Types.h"

namespace game {

ENGINE_REGISTER_TYPE(ExitCollider7, engine::Behaviour);

}  // namespace game
