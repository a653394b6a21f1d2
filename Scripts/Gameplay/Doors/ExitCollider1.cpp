/*
 * Registers the trigger that sets the side flag of `Door1Manager` to false.
 */
#include "Scripts/Gameplay/Doors/ExitCollider1.h"

#include "Core/Types.h"

namespace game {

ENGINE_REGISTER_TYPE(ExitCollider1, engine::Behaviour);

}  // namespace game
