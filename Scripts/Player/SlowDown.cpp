/*
 * Registers the `SlowDown` component type with the engine under its base class.
 */
#include "Scripts/Player/SlowDown.h"

#include "Core/Types.h"

namespace game {

ENGINE_REGISTER_TYPE(SlowDown, engine::Behaviour);

}  // namespace game
