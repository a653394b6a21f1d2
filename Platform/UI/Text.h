#pragma once

#include <string>
#include <vector>

#include "UI/Graphic.h"
#include "UI/TextAnchor.h"

namespace engine {

// A text label. The text is kept exactly as written, rich-text tags such as <size=40> included.
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;

    // The enabled labels on active objects, in creation order, into a buffer the caller keeps.
    static void allLive(std::vector<Text*>& out);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Text>& t);
};

}  // namespace engine
