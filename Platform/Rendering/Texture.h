#pragma once

#include <cstdint>
#include <vector>

#include "Core/Asset.h"
#include "Core/Math.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

// A picture the graphics device can sample: RGBA, 8 bits a channel. The headless device keeps
// its copy on the CPU, rows top to bottom; pixel coordinates count y from the bottom row.
class Texture : public Asset {
public:
    static constexpr int kChannels = 4;

    int width() const { return width_; }
    int height() const { return height_; }

    // What the device samples: width * height * 4 bytes, rows top to bottom; empty while a render
    // texture is not created.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    std::size_t byteCount() const;
    // Changes whenever the device's pixels may have changed. Versions are unique across textures,
    // so a copy kept on a device under a texture and its version never passes for a newer picture.
    std::uint64_t version() const { return version_; }

    // The device's pixel at (x, y), y from the bottom; coordinates outside clamp to the edge.
    Color ReadPixel(int x, int y) const;

    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    static std::uint8_t ToByte(float channel);
    static float ToFloat(std::uint8_t channel) { return static_cast<float>(channel) / 255.0f; }

protected:
    friend class Resampler;
    Texture() = default;
    std::vector<std::uint8_t>& mutablePixels() {
        Touch();
        return pixels_;
    }
    // Called by every change of `pixels_`.
    void Touch();
    // Offset of the first byte of pixel (x, y), y from the bottom; the coordinates must be inside.
    std::size_t Offset(int x, int y) const;
    // Pixel (x, y) of `bytes` laid out as this texture, clamped to the edge; 0 when `bytes` is empty.
    Color PixelIn(const std::vector<std::uint8_t>& bytes, int x, int y) const;
    void Resize(int width, int height);

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;

private:
    static std::uint64_t NextVersion();
    std::uint64_t version_ = NextVersion();
};

}  // namespace engine
