/*
 * Registers the trigger that sets the side flag of `Door6Manager` to false.
 */
#include "Scripts/Gameplay/Doors/ExitCollider6.h"

#include "Core/Types.h"

namespace game {

ENGINE_REGISTER_TYPE(ExitCollider6, engine::Behaviour);

}  // namespace game
