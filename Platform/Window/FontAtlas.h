#pragma once

#include <epoxy/gl.h>
#include <stb_truetype.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Core/Math.h"
#include "UI/Rect.h"

namespace engine {

// One font rasterised once into a texture for the code points of the game's texts: printable
// ASCII, Latin-1 and General Punctuation (dashes, quotes, the ellipsis). Text is laid out in
// pixels at any size by scaling the baked glyphs. A corner of the texture is solid white, so that
// plain quads sample the same texture as text and draw in the same batch.
class FontAtlas {
public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr std::uintmax_t kMaxFileBytes = 32u << 20;

    struct Glyph {
        Rect screen;
        Vector2 uvMin;
        Vector2 uvMax;
    };

    // A font that cannot be read leaves the atlas invalid with an error in the log.
    explicit FontAtlas(const std::string& path = kDefaultFont);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    bool valid() const { return texture_ != 0; }
    GLuint texture() const { return texture_; }

    // The atlas draws this code point with its own glyph; any other is drawn as '?'.
    bool Has(char32_t codePoint) const;
    // Advance of a code point at `size` pixels.
    float Advance(char32_t codePoint, float size) const;
    float LineHeight(float size) const { return size * 1.2f; }
    // Where the texture is opaque white.
    Vector2 solidUv() const { return {kSolidSide * 0.5f / kSide, 1.0f - kSolidSide * 0.5f / kSide}; }
    // The quad of a code point whose baseline starts at `pen` (y up, in pixels).
    Glyph Place(char32_t codePoint, Vector2 pen, float size) const;

private:
    struct Range {
        char32_t first;
        int count;
    };
    static constexpr Range kRanges[] = {{U' ', 95}, {U'\u00A0', 96}, {U'\u2000', 112}};
    static constexpr int kCount = kRanges[0].count + kRanges[1].count + kRanges[2].count;
    static constexpr int kSide = 1024;
    static constexpr float kBakedSize = 48.0f;
    static constexpr int kSolidSide = 4;

    // Where the code point's glyph sits in packed_, or -1 when no range holds it.
    static int IndexOf(char32_t codePoint);
    const stbtt_packedchar& Packed(char32_t codePoint) const;

    std::vector<stbtt_packedchar> packed_;
    // The font has a glyph of its own for the code point at the same index; all false, and every
    // metric 0, when the font could not be read.
    std::vector<bool> drawn_;
    GLuint texture_ = 0;
};

}  // namespace engine
