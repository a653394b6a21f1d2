/*
 * Registers the trigger that sets the side flag of `Door5Manager` to false.
 */
#include "Scripts/Gameplay/Doors/ExitCollider5.h"

#include "Core/Types.h"

namespace game {

ENGINE_REGISTER_TYPE(ExitCollider5, engine::Behaviour);

}  // namespace game
