#include "Scripts/UI/IntensityValue.h"

#include "Core/Statics.h"
#include "Core/Types.h"

namespace game {

ENGINE_REGISTER_TYPE(IntensityValue, engine::Behaviour);
ENGINE_STATIC_RESET([] {
    IntensityValue::MouseSens = 1.0f;
    IntensityValue::PostProcessing = true;
});

}  // namespace game
