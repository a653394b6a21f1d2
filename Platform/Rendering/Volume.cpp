#include "Rendering/Volume.h"

#include "Core/Types.h"

namespace engine {

void Volume::Describe(TypeBuilder<Volume>& t) {
    t.Field("isGlobal", &Volume::isGlobal);
    t.Field("weight", &Volume::weight);
    t.Field("profile", &Volume::profile);
}

ENGINE_REGISTER_TYPE(Volume, Behaviour);

}  // namespace engine
