/*
 * Registers the trigger that sets the side flag of `Door3Manager2` to true.
 */
#include "Scripts/Gameplay/Doors/Enter2Collider3.h"

#include "Core/Types.h"

namespace game {

ENGINE_REGISTER_TYPE(Enter2Collider3, engine::Behaviour);

}  // namespace game
