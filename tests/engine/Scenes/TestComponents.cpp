#include "TestComponents.h"

namespace engine::testing {

ENGINE_REGISTER_TYPE(Pointer, Behaviour);
ENGINE_REGISTER_TYPE(FieldKinds, Behaviour);

}  // namespace engine::testing
