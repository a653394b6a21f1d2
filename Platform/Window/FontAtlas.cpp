/*
 * Bakes a font's glyphs into one texture at a single size and answers layout questions by scaling
 * the baked metrics. The constructor does the work once: it reads the file, notes which code
 * points the font covers, packs the glyphs, adds a white corner and uploads the result. Packed is
 * the lookup behind both Advance and Place, so measuring and drawing agree on the fallback glyph.
 */
#include "Window/FontAtlas.h"

#include <algorithm>

#include "Core/Asset.h"
#include "Core/Log.h"
#include "Core/SerializeContext.h"

namespace engine {

FontAtlas::FontAtlas(const std::string& path) : packed_(std::size_t(kCount)), drawn_(std::size_t(kCount), false) {
    std::string font;
    try {
        // With no file there the text stays empty, which the check below reports.
        Assets::ReadCapped(path, kMaxFileBytes, font);
    } catch (const AssetError& e) {
        Debug::LogError(std::string("Font ") + e.what() + ": text is not drawn");
        return;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(font.data());
    stbtt_fontinfo info;
    if (font.empty() || !stbtt_InitFont(&info, bytes, stbtt_GetFontOffsetForIndex(bytes, 0))) {
        Debug::LogError("Font " + path + " cannot be read: text is not drawn");
        return;
    }
    // Each range writes its metrics into its own stretch of packed_, starting at 0, 95 and 191.
    // packed_ got its full size up front, so these pointers stay valid.
    std::vector<stbtt_pack_range> ranges;
    for (const Range& r : kRanges) {
        const int first = IndexOf(r.first);
        for (int i = 0; i < r.count; ++i)
            drawn_[std::size_t(first) + std::size_t(i)] = stbtt_FindGlyphIndex(&info, int(r.first) + i) != 0;
        ranges.push_back({kBakedSize, int(r.first), nullptr, r.count, packed_.data() + first, 0, 0});
    }
    // The rows below the packed area hold the solid corner.
    std::vector<unsigned char> coverage(std::size_t(kSide) * kSide);
    stbtt_pack_context context;
    const bool packed = stbtt_PackBegin(&context, coverage.data(), kSide, kSide - kSolidSide - 1, kSide, 1, nullptr) &&
                        stbtt_PackFontRanges(&context, bytes, 0, ranges.data(), int(ranges.size()));
    stbtt_PackEnd(&context);
    if (!packed) {
        Debug::LogError("Font " + path + " does not fit its atlas: text is not drawn");
        return;
    }
    // Rows 1020 to 1023 get the white corner. Row 1019 stays empty below the glyphs, so linear
    // filtering does not bleed one into the other.
    for (int y = kSide - kSolidSide; y < kSide; ++y)
        std::fill_n(coverage.begin() + long(y) * kSide, kSolidSide, static_cast<unsigned char>(255));
    std::vector<unsigned char> rgba(coverage.size() * 4, 255);
    for (std::size_t i = 0; i < coverage.size(); ++i) rgba[i * 4 + 3] = coverage[i];
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Only level 0 is uploaded; the default minifying filter wants mipmaps and would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

FontAtlas::~FontAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

// U+2014 lies past the first two ranges: 95 + 96 + 20 gives 211.
int FontAtlas::IndexOf(char32_t codePoint) {
    int at = 0;
    for (const Range& r : kRanges) {
        if (codePoint >= r.first && codePoint < r.first + char32_t(r.count)) return at + int(codePoint - r.first);
        at += r.count;
    }
    return -1;
}

bool FontAtlas::Has(char32_t codePoint) const {
    const int at = IndexOf(codePoint);
    return at >= 0 && drawn_[std::size_t(at)];
}

// '?' sits at index 31, so the lookup never uses -1, even when the font was not read.
const stbtt_packedchar& FontAtlas::Packed(char32_t codePoint) const {
    return packed_[std::size_t(IndexOf(Has(codePoint) ? codePoint : U'?'))];
}

float FontAtlas::Advance(char32_t codePoint, float size) const {
    return Packed(codePoint).xadvance * size / kBakedSize;
}

FontAtlas::Glyph FontAtlas::Place(char32_t codePoint, Vector2 pen, float size) const {
    const stbtt_packedchar& p = Packed(codePoint);
    const float scale = size / kBakedSize;
    // Packed offsets count y downwards from the baseline.
    const float left = pen.x + p.xoff * scale;
    // With yoff -30, yoff2 6, size 24 and pen.y 100, top is 115, height 18 and the rectangle
    // starts at 97.
    const float top = pen.y - p.yoff * scale;
    const float width = (p.xoff2 - p.xoff) * scale;
    const float height = (p.yoff2 - p.yoff) * scale;
    Glyph g;
    g.screen = Rect{left, top - height, width, height};
    // The atlas stores a glyph's top row first while the screen's y points up, so the lower edge
    // takes y1.
    g.uvMin = Vector2(float(p.x0) / kSide, float(p.y1) / kSide);
    g.uvMax = Vector2(float(p.x1) / kSide, float(p.y0) / kSide);
    return g;
}

}  // namespace engine
