/*
 * Registers the trigger that sets the side flag of `Door4Manager` to true.
 */
#include "Scripts/Gameplay/Doors/EnterCollider4.h"

#include "Core/Types.h"

namespace game {

ENGINE_REGISTER_TYPE(EnterCollider4, engine::Behaviour);

}  // namespace game
