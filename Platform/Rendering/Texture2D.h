#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Rendering/Texture.h"

namespace engine {

// A texture whose pixels are written from code or read from a picture file. Edits go to a CPU
// copy; Apply() hands them to the device, so blits and cameras see them only after Apply().
// Loads as an asset from Assets/Textures/<name>.png, also where a plain Texture is asked for.
class Texture2D : public Texture {
public:
    // Limits for picture files: neither side above kMaxSide, decoded size within kMaxBytes.
    static constexpr int kMaxSide = 8192;
    static constexpr std::size_t kMaxBytes = 64u << 20;

    // Transparent black; empty (and an error in the log) beyond kMaxSide.
    Texture2D(int width, int height);

    // Raw RGBA bytes, rows top to bottom, width * height * 4 of them; nullptr (and an error in
    // the log) when the sizes do not match.
    static std::shared_ptr<Texture2D> FromPixels(int width, int height, std::span<const std::uint8_t> bytes);
    // Decodes a PNG held in memory; nullptr (and an error in the log naming `what`) when it is
    // broken or beyond the limits.
    static std::shared_ptr<Texture2D> FromPng(std::span<const std::uint8_t> file, const std::string& what);

    // The CPU copy; (x, y) with y from the bottom; outside coordinates clamp on read and are
    // ignored on write.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    // Row by row from the bottom, width * height colours; any other count is refused with an error.
    std::vector<Color> GetPixels() const;
    void SetPixels(const std::vector<Color>& colors);

    void Apply();

private:
    std::vector<std::uint8_t> cpu_;
};

}  // namespace engine
