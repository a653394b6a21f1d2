/*
 * Registers the trigger that sets the side flag of `Door2Manager` to false.
 */
#include "Scripts/Gameplay/Doors/ExitCollider2.h"

#include "Core/Types.h"

namespace game {

ENGINE_REGISTER_TYPE(ExitCollider2, engine::Behaviour);

}  // namespace game
