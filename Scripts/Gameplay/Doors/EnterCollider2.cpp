/*
 * Registers the trigger that sets the side flag of `Door2Manager` to true.
 */
#include "Scripts/Gameplay/Doors/EnterCollider2.h"

#include "Core/Types.h"

namespace game {

ENGINE_REGISTER_TYPE(EnterCollider2, engine::Behaviour);

}  // namespace game
