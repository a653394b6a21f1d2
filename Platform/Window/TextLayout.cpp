/*
 * Turns a label's text into placed glyphs in three steps. Runs strips the tags and gives each code
 * point its pixel size, Lines breaks the result to the rectangle's width, and Lay aligns the lines
 * and asks the font for each glyph. The input is kept with the result, so a caller can compare it
 * and skip laying the same text again.
 */
#include "Window/TextLayout.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "Core/Utf8.h"

namespace engine {
namespace {

// A single code point with its size in pixels, scale included.
struct Run {
    char32_t codePoint;
    float size;
};

// Sizes form a stack whose bottom is the label's own. At size 10 and scale 2,
// "a<size=20>b</size>c" gives 20, 40 and 20. A '<' with no '>' after it is kept as text.
std::vector<Run> Runs(const std::string& text, float size, float scale) {
    std::vector<Run> runs;
    std::vector<float> sizes{size * scale};
    const std::vector<char32_t> cps = TextLayout::CodePoints(text);
    for (std::size_t i = 0; i < cps.size(); ++i) {
        if (cps[i] == U'<') {
            auto close = std::find(cps.begin() + long(i), cps.end(), U'>');
            if (close != cps.end()) {
                std::string tag;
                for (auto it = cps.begin() + long(i) + 1; it != close; ++it) tag += char(*it & 0x7F);
                if (tag.rfind("size=", 0) == 0) sizes.push_back(std::strtof(tag.c_str() + 5, nullptr) * scale);
                // The base size is not popped, so a surplus closing tag changes nothing.
                if (tag == "/size" && sizes.size() > 1) sizes.pop_back();
                i = std::size_t(close - cps.begin());
                continue;
            }
        }
        runs.push_back({cps[i], sizes.back()});
    }
    return runs;
}

float Width(const FontAtlas& font, const std::vector<Run>& line) {
    float width = 0.0f;
    for (const Run& r : line) width += font.Advance(r.codePoint, r.size);
    return width;
}

// Breaks greedily at the last blank once a line grows too wide. With advances of 10 and a width of
// 50, "ab cdef" overflows at 'e' and becomes "ab" and "cdef". A word wider than the rectangle
// stays whole and sticks out.
std::vector<std::vector<Run>> Lines(const FontAtlas& font, const std::vector<Run>& runs, float maxWidth) {
    std::vector<std::vector<Run>> lines(1);
    float lineWidth = 0.0f;
    std::size_t lastBlank = std::string::npos;
    for (const Run& run : runs) {
        if (run.codePoint == U'\n') {
            lines.emplace_back();
            lineWidth = 0.0f;
            lastBlank = std::string::npos;
            continue;
        }
        std::vector<Run>& line = lines.back();
        line.push_back(run);
        lineWidth += font.Advance(run.codePoint, run.size);
        if (run.codePoint == U' ') lastBlank = line.size() - 1;
        if (lineWidth <= maxWidth || lastBlank == std::string::npos) continue;
        // The tail is copied out before the line is cut. Resizing to the blank's index drops the
        // blank as well, so it does not count in alignment.
        std::vector<Run> rest(line.begin() + long(lastBlank) + 1, line.end());
        line.resize(lastBlank);
        lineWidth = Width(font, rest);
        lines.push_back(std::move(rest));
        lastBlank = std::string::npos;
    }
    return lines;
}

}  // namespace

std::vector<char32_t> TextLayout::CodePoints(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t at = 0, length = 0; at < text.size(); at += length) {
        const std::uint32_t code = Utf8::Decode(text, at, length);
        out.push_back(code == Utf8::kInvalid ? U'?' : char32_t(code));
    }
    return out;
}

// The input is stored even when the text is empty, so that a later comparison sees what was laid
// last.
void TextLayout::Lay(const FontAtlas& font, const Input& input) {
    input_ = input;
    glyphs_.clear();
    if (input.text.empty()) return;
    const float baseSize = float(input.fontSize) * input.scale;
    const std::vector<std::vector<Run>> lines =
        Lines(font, Runs(input.text, float(input.fontSize), input.scale), input.size.x);
    std::vector<float> heights;
    float total = 0.0f;
    for (const auto& line : lines) {
        // Starting from the base size keeps a line of small text, or an empty one, at the normal
        // height; larger text raises it.
        float size = baseSize;
        for (const Run& r : line) size = std::max(size, r.size);
        heights.push_back(font.LineHeight(size));
        total += heights.back();
    }
    // The anchor is read as three rows of three: 5 gives column 2 and row 1, the right edge at
    // middle height.
    const int anchor = int(input.alignment);
    const int column = anchor % 3;
    const int row = anchor / 3;
    // Y grows upwards, so lines start at the upper edge and move down. For a height of 100 and 40
    // of text, the middle row starts at 70 and the lower row at 40.
    float top = input.size.y;
    if (row == 1) top -= (input.size.y - total) * 0.5f;
    if (row == 2) top -= input.size.y - total;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float width = Width(font, lines[i]);
        Vector2 pen(0.0f, top - heights[i] * 0.8f);
        if (column == 1) pen.x += (input.size.x - width) * 0.5f;
        if (column == 2) pen.x += input.size.x - width;
        for (const Run& r : lines[i]) {
            const FontAtlas::Glyph g = font.Place(r.codePoint, pen, r.size);
            // Glyphs without area, such as blanks, are left out but still move the pen.
            if (g.screen.width > 0.0f && g.screen.height > 0.0f) glyphs_.push_back(g);
            pen.x += font.Advance(r.codePoint, r.size);
        }
        top -= heights[i];
    }
}

Rect TextLayout::ink() const {
    if (glyphs_.empty()) return {};
    Vector2 low = glyphs_.front().screen.min();
    Vector2 high = glyphs_.front().screen.max();
    for (const FontAtlas::Glyph& g : glyphs_) {
        low = glm::min(low, g.screen.min());
        high = glm::max(high, g.screen.max());
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace engine
