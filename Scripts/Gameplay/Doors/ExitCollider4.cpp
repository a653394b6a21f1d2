/*
 * Registers the trigger that sets the side flag of `Door4Manager` to false.
 */
#include "Scripts/Gameplay/Doors/ExitCollider4.h"

#include "Core/Types.h"

namespace game {

ENGINE_REGISTER_TYPE(ExitCollider4, engine::Behaviour);

}  // namespace game
