/*
 * Registers the trigger that sets the side flag of `Door3Manager` to false.
 */
#include "Scripts/Gameplay/Doors/ExitCollider3.h"

#include "Core/Types.h"

namespace game {

ENGINE_REGISTER_TYPE(ExitCollider3, engine::Behaviour);

}  // namespace game
