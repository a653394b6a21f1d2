/*
 * Stores a picture's bytes and turns bottom-up pixel coordinates into offsets within top-down
 * rows; a resize clears the picture and gives it a new version.
 */
#include "Rendering/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

std::uint64_t Texture::NextVersion() {
    // Pictures are decoded on other threads too.
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

void Texture::Touch() { version_ = NextVersion(); }

void Texture::Resize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(byteCount(), 0);
    Touch();
}

std::size_t Texture::byteCount() const { return static_cast<std::size_t>(width_) * height_ * kChannels; }

// In a texture 3 wide and 4 high, (1, 0) lies in stored row 3, so its offset is (3 * 3 + 1) * 4 =
// 40.
std::size_t Texture::Offset(int x, int y) const {
    const int row = height_ - 1 - y;
    return (static_cast<std::size_t>(row) * width_ + x) * kChannels;
}

Color Texture::ReadPixel(int x, int y) const { return PixelIn(pixels_, x, y); }

Color Texture::PixelIn(const std::vector<std::uint8_t>& bytes, int x, int y) const {
    // Must come before the clamp, whose upper bound would be -1 for a texture without pixels.
    if (bytes.empty()) return Color(0.0f);
    const std::size_t at = Offset(std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1));
    return Color(ToFloat(bytes[at]), ToFloat(bytes[at + 1]), ToFloat(bytes[at + 2]), ToFloat(bytes[at + 3]));
}

std::uint8_t Texture::ToByte(float channel) {
    // Clamping first keeps the result within a byte; 0.5 gives 127.5, which rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace engine
