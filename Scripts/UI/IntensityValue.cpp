/*
 * Registers the holder of the shared settings with the engine.
 */
#include "Scripts/UI/IntensityValue.h"

#include "Core/Types.h"

namespace game {

ENGINE_REGISTER_TYPE(IntensityValue, engine::Behaviour);

}  // namespace game
