/*
 * Registers the trigger that sets the side flag of `Door5Manager` to true.
 */
#include "Scripts/Gameplay/Doors/EnterCollider5.h"

#include "Core/Types.h"

namespace game {

ENGINE_REGISTER_TYPE(EnterCollider5, engine::Behaviour);

}  // namespace game
