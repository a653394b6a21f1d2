/*
 * Registers a component type that adds no members of its own.
 */
#include "Scripts/Player/SlowDownMIDnight3.h"

#include "Core/Types.h"

namespace game {

ENGINE_REGISTER_TYPE(SlowDownMIDnight3, engine::Behaviour);

}  // namespace game
