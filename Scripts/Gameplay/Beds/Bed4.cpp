/*
 * Registers Bed4 as a behaviour; its static flags are its own.
 */
#include "Scripts/Gameplay/Beds/Bed4.h"

#include "Core/Types.h"

namespace game {

ENGINE_REGISTER_TYPE(Bed4, engine::Behaviour);

}  // namespace game
