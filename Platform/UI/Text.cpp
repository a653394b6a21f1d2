/*
 * Keeps the enabled labels in one file-local list, which enabling and disabling update and allLive
 * reads out, and registers the label's own fields for loading.
 */
#include "UI/Text.h"

#include "Core/LiveList.h"
#include "Core/Types.h"

namespace engine {
namespace {
LiveList<Text> live;
}  // namespace

void Text::allLive(std::vector<Text*>& out) { live.Get(out); }

void Text::OnEnable() { live.Add(*this); }

void Text::OnDisable() { live.Remove(*this); }

void Text::Describe(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text);
    t.Field("fontSize", &Text::fontSize);
    t.Field("alignment", &Text::alignment);
}

ENGINE_REGISTER_TYPE(Text, Graphic);

}  // namespace engine
