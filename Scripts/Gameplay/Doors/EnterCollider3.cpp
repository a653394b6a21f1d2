/*
 * Registers the trigger that sets the side flag of `Door3Manager` to true.
 */
#include "Scripts/Gameplay/Doors/EnterCollider3.h"

#include "Core/Types.h"

namespace game {

ENGINE_REGISTER_TYPE(EnterCollider3, engine::Behaviour);

}  // namespace game
