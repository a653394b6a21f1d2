#pragma once

#include <string>

#include "UI/Graphic.h"
#include "UI/TextAnchor.h"

namespace engine {

// A text label. The text is kept exactly as written, rich-text tags such as <size=40> included.
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;

    static void Describe(TypeBuilder<Text>& t);
};

}  // namespace engine
