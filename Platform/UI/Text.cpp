/*
 * Binds the label's text, font size and alignment to named fields and registers the type.
 */
#include "UI/Text.h"

#include "Core/Types.h"

namespace engine {

void Text::Describe(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text);
    t.Field("fontSize", &Text::fontSize);
    t.Field("alignment", &Text::alignment);
}

ENGINE_REGISTER_TYPE(Text, Graphic);

}  // namespace engine
