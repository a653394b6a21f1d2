/*
 * Registers Bed2 as a behaviour; its static flags are separate from Bed's.
 */
#include "Scripts/Gameplay/Beds/Bed2.h"

#include "Core/Types.h"

namespace game {

ENGINE_REGISTER_TYPE(Bed2, engine::Behaviour);

}  // namespace game
