/*
 * Registers the trigger that sets the side flag of `Door6Manager` to true.
 */
#include "Scripts/Gameplay/Doors/EnterCollider6.h"

#include "Core/Types.h"

namespace game {

ENGINE_REGISTER_TYPE(EnterCollider6, engine::Behaviour);

}  // namespace game
