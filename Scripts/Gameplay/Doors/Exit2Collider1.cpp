/*
 * Registers the trigger that sets the side flag of `Door1Manager2` to false.
 */
#include "Scripts/Gameplay/Doors/Exit2Collider1.h"

#include "Core/Types.h"

namespace game {

ENGINE_REGISTER_TYPE(Exit2Collider1, engine::Behaviour);

}  // namespace game
