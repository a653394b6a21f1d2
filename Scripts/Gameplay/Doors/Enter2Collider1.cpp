/*
 * Registers the trigger that sets the side flag of `Door1Manager2` to true.
 */
#include "Scripts/Gameplay/Doors/Enter2Collider1.h"

#include "Core/Types.h"

namespace game {

ENGINE_REGISTER_TYPE(Enter2Collider1, engine::Behaviour);

}  // namespace game
