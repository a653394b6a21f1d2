/*
 * Registers the trigger that sets the side flag of `Door1Manager` to true.
 */
#include "Scripts/Gameplay/Doors/EnterCollider1.h"

#include "Core/Types.h"

namespace game {

ENGINE_REGISTER_TYPE(EnterCollider1, engine::Behaviour);

}  // namespace game
