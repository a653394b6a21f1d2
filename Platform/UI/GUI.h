#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "UI/GUIStyle.h"
#include "UI/Rect.h"

namespace engine {

// Immediate-mode drawing from OnGUI. Rectangles are in screen pixels from the top left corner,
// y growing downwards. The headless backend keeps what the last rendered frame drew.
class GUI {
public:
    struct DrawnLabel {
        Rect position;
        std::string text;
        int fontSize = 0;
        Color textColor{1.0f};
    };

    static void Label(const Rect& position, std::string_view text, const GUIStyle& style);
    static void Label(const Rect& position, std::string_view text) { Label(position, text, GUIStyle{}); }

    // The labels of the last frame that rendered, in the order they were drawn.
    static const std::vector<DrawnLabel>& drawn();

    // The engine, as a frame begins to render.
    static void BeginFrame();
};

}  // namespace engine
