/*
 * Registers the trigger that sets the side flag of `Door7Manager` to true.
 */
#include "Scripts/Gameplay/Doors/EnterCollider7.h"

#include "Core/Types.h"

namespace game {

ENGINE_REGISTER_TYPE(EnterCollider7, engine::Behaviour);

}  // namespace game
