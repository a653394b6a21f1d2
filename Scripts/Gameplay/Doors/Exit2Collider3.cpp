/*
 * Registers the trigger that sets the side flag of `Door3Manager2` to false.
 */
#include "Scripts/Gameplay/Doors/Exit2Collider3.h"

#include "Core/Types.h"

namespace game {

ENGINE_REGISTER_TYPE(Exit2Collider3, engine::Behaviour);

}  // namespace game
