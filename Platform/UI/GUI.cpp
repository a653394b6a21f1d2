/*
 * Gathers the labels of a frame in one shared list, which lasts until the next BeginFrame or
 * static reset.
 */
#include "UI/GUI.h"

#include "Core/Statics.h"

namespace engine {
namespace {

std::vector<GUI::DrawnLabel>& Drawn() {
    static std::vector<GUI::DrawnLabel> drawn;
    return drawn;
}

ENGINE_STATIC_RESET([] { Drawn().clear(); });

}  // namespace

void GUI::Label(const Rect& position, std::string_view text, const GUIStyle& style) {
    // Copied, because the view's characters may be gone before the list is read.
    Drawn().push_back({position, std::string(text), style.fontSize, style.normal.textColor});
}

const std::vector<GUI::DrawnLabel>& GUI::drawn() { return Drawn(); }

void GUI::BeginFrame() { Drawn().clear(); }

}  // namespace engine
