#pragma once

#include <string>
#include <vector>

#include "Core/Math.h"
#include "UI/Rect.h"
#include "UI/TextAnchor.h"
#include "Window/FontAtlas.h"

namespace engine {

// A label's glyphs placed in its rectangle: lines broken at newlines and, between words, at the
// rectangle's width, aligned by the anchor; <size=N> ... </size> scales, other tags are dropped.
// Glyph rectangles are in pixels from the rectangle's lower left corner, so a label that only
// moves keeps its layout.
class TextLayout {
public:
    struct Input {
        std::string text;
        int fontSize = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        Vector2 size{0.0f};
        float scale = 1.0f;

        bool operator==(const Input&) const = default;
    };

    void Lay(const FontAtlas& font, const Input& input);
    // UTF-8 to code points; a broken sequence reads as '?'.
    static std::vector<char32_t> CodePoints(const std::string& text);

    const Input& input() const { return input_; }
    const std::vector<FontAtlas::Glyph>& glyphs() const { return glyphs_; }
    // The bounds of the glyphs, from the rectangle's lower left corner; empty without glyphs.
    Rect ink() const;

private:
    Input input_;
    std::vector<FontAtlas::Glyph> glyphs_;
};

}  // namespace engine
