/*
 * Registers Bed as a behaviour; its flags are static, so reading them takes no instance.
 */
#include "Scripts/Gameplay/Beds/Bed.h"

#include "Core/Types.h"

namespace game {

ENGINE_REGISTER_TYPE(Bed, engine::Behaviour);

}  // namespace game
