#include "Window/FontAtlas.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Core/Log.h"

namespace engine {

FontAtlas::FontAtlas(const std::string& path) : baked_(kCount) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > kMaxFileBytes) {
        Debug::LogError("Font " + path + " is larger than " + std::to_string(kMaxFileBytes) +
                        " bytes: text is not drawn");
        return;
    }
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> font((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (font.empty()) {
        Debug::LogError("Font " + path + " cannot be read: text is not drawn");
        return;
    }
    std::vector<unsigned char> coverage(std::size_t(kSide) * kSide);
    const int firstFreeRow =
        stbtt_BakeFontBitmap(font.data(), 0, kBakedSize, coverage.data(), kSide, kSide, kFirst, kCount, baked_.data());
    if (firstFreeRow <= 0 || firstFreeRow > kSide - kSolidSide) {
        Debug::LogError("Font " + path + " does not fit its atlas: text is not drawn");
        return;
    }
    for (int y = kSide - kSolidSide; y < kSide; ++y)
        std::fill_n(coverage.begin() + long(y) * kSide, kSolidSide, static_cast<unsigned char>(255));
    std::vector<unsigned char> rgba(coverage.size() * 4, 255);
    for (std::size_t i = 0; i < coverage.size(); ++i) rgba[i * 4 + 3] = coverage[i];
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

FontAtlas::~FontAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

const stbtt_bakedchar& FontAtlas::Baked(char32_t codePoint) const {
    if (codePoint < char32_t(kFirst) || codePoint >= char32_t(kFirst + kCount)) codePoint = U'?';
    return baked_[codePoint - kFirst];
}

float FontAtlas::Advance(char32_t codePoint, float size) const { return Baked(codePoint).xadvance * size / kBakedSize; }

FontAtlas::Glyph FontAtlas::Place(char32_t codePoint, Vector2 pen, float size) const {
    const stbtt_bakedchar& b = Baked(codePoint);
    const float scale = size / kBakedSize;
    // Baked offsets count y downwards from the baseline.
    const float left = pen.x + b.xoff * scale;
    const float top = pen.y - b.yoff * scale;
    const float width = float(b.x1 - b.x0) * scale;
    const float height = float(b.y1 - b.y0) * scale;
    Glyph g;
    g.screen = Rect{left, top - height, width, height};
    g.uvMin = Vector2(float(b.x0) / kSide, float(b.y1) / kSide);
    g.uvMax = Vector2(float(b.x1) / kSide, float(b.y0) / kSide);
    return g;
}

}  // namespace engine
