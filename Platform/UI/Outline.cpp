/*
 * Describes the outline's colour and width to the type system and registers it as a Behaviour.
 */
#include "UI/Outline.h"

#include "Core/Types.h"

namespace engine {

void Outline::Describe(TypeBuilder<Outline>& t) {
    t.Field("outlineColor", &Outline::outlineColor);
    t.Field("outlineWidth", &Outline::outlineWidth);
}

ENGINE_REGISTER_TYPE(Outline, Behaviour);

}  // namespace engine
