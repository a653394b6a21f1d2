/*
 * Builds textures from sizes, raw bytes or PNG data and keeps two buffers for each: the one the
 * device samples and a CPU copy that code edits. Creation fills both alike; after that SetPixel
 * and SetPixels change the CPU copy alone, and Apply copies it whole over the device's. PNG data
 * goes through FromPng into FromPixels, and the asset loader registered here wraps that path for
 * named files.
 */
#include "Rendering/Texture2D.h"

#include <algorithm>

#include "Core/Asset.h"
#include "Core/Log.h"
#include "Core/SerializeContext.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
// The decoder's own limit on a side, equal to kMaxSide.
#define STBI_MAX_DIMENSIONS 8192
#include <stb_image.h>

namespace engine {
namespace {

// A bad name or an undecodable picture throws, while a failed read gives nullptr. FromPng has
// logged the exact cause by the time the general error is thrown.
std::shared_ptr<Texture2D> LoadTextureAsset(const std::string& name) {
    const auto path = Assets::PathFor("Textures", name, ".png");
    if (!path) throw AssetError("texture \"" + name + "\": not a valid asset name");
    std::string file;
    if (!Assets::ReadCapped(*path, Texture2D::kMaxBytes, file)) return nullptr;
    auto texture = Texture2D::FromPng({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()}, *path);
    if (!texture) throw AssetError(*path + ": not a readable PNG picture");
    return texture;
}

// A field of the base type (a raw image's texture) names the same picture as a Texture2D field.
std::shared_ptr<Texture> LoadAsBaseTexture(const std::string& name) { return Assets::Load<Texture2D>(name); }

// Its initialiser runs for the side effect: both loaders are registered during static
// initialisation.
const bool registered = [] {
    Assets::RegisterLoader<Texture2D>(LoadTextureAsset);
    Assets::RegisterLoader<Texture>(LoadAsBaseTexture);
    return true;
}();

}  // namespace

Texture2D::Texture2D(int width, int height) {
    // Negative sizes pass this test and become 0 in Resize.
    if (width > kMaxSide || height > kMaxSide) {
        Debug::LogError("Texture2D: " + std::to_string(width) + " x " + std::to_string(height) +
                        " is beyond the size limit; the texture is empty");
        width = height = 0;
    }
    Resize(width, height);
    cpu_ = pixels_;
}

std::shared_ptr<Texture2D> Texture2D::FromPixels(int width, int height, std::span<const std::uint8_t> bytes) {
    const bool sizesValid = width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
    // The size check comes first, so the product is taken from positive sides of at most 8192 and
    // cannot overflow.
    if (!sizesValid || bytes.size() != static_cast<std::size_t>(width) * height * kChannels) {
        Debug::LogError("Texture2D: " + std::to_string(bytes.size()) + " bytes do not make a " + std::to_string(width) +
                        " x " + std::to_string(height) + " RGBA picture");
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(width, height);
    std::copy(bytes.begin(), bytes.end(), texture->pixels_.begin());
    // The copy above wrote to the buffer directly, so the version must be renewed by hand.
    texture->Touch();
    // Without this GetPixel would still read transparent black, and the next Apply would wipe the
    // picture.
    texture->cpu_ = texture->pixels_;
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::FromPng(std::span<const std::uint8_t> file, const std::string& what) {
    if (file.empty() || file.size() > kMaxBytes) {
        Debug::LogError(what + ": picture file is empty or too large");
        return nullptr;
    }
    const int length = static_cast<int>(file.size());
    int width = 0, height = 0, channels = 0;
    // Reads the header alone, so an oversized picture is refused before memory is spent on
    // decoding it.
    if (!stbi_info_from_memory(file.data(), length, &width, &height, &channels)) {
        Debug::LogError(what + ": not a PNG picture (" + stbi_failure_reason() + ")");
        return nullptr;
    }
    // The byte limit is tighter than the side limit: 4096 x 4096 x 4 is exactly 64 MiB and passes,
    // 8192 x 8192 x 4 is 256 MiB and does not.
    if (width > kMaxSide || height > kMaxSide || static_cast<std::size_t>(width) * height * kChannels > kMaxBytes) {
        Debug::LogError(what + ": picture of " + std::to_string(width) + " x " + std::to_string(height) +
                        " is beyond the size limit");
        return nullptr;
    }
    // Asking for kChannels makes the decoder expand grey or RGB pictures to RGBA; `channels` still
    // reports the file's own count.
    stbi_uc* decoded = stbi_load_from_memory(file.data(), length, &width, &height, &channels, kChannels);
    if (!decoded) {
        Debug::LogError(what + ": broken PNG picture (" + stbi_failure_reason() + ")");
        return nullptr;
    }
    const std::size_t size = static_cast<std::size_t>(width) * height * kChannels;
    auto texture = FromPixels(width, height, std::span<const std::uint8_t>(decoded, size));
    // FromPixels has copied the bytes, so the decoder's buffer is released whether or not a
    // texture was made.
    stbi_image_free(decoded);
    return texture;
}

Color Texture2D::GetPixel(int x, int y) const { return PixelIn(cpu_, x, y); }

void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const std::size_t at = Offset(x, y);
    for (int c = 0; c < kChannels; ++c) cpu_[at + c] = ToByte(color[c]);
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> colors;
    colors.reserve(static_cast<std::size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) colors.push_back(GetPixel(x, y));
    return colors;
}

void Texture2D::SetPixels(const std::vector<Color>& colors) {
    if (colors.size() != static_cast<std::size_t>(width_) * height_) {
        Debug::LogError("Texture2D \"" + name + "\": SetPixels was given " + std::to_string(colors.size()) +
                        " colours for a " + std::to_string(width_) + " x " + std::to_string(height_) + " texture");
        return;
    }
    // Colours come bottom row first: in a texture 3 wide, colour 4 goes to (1, 1).
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) SetPixel(x, y, colors[static_cast<std::size_t>(y) * width_ + x]);
}

void Texture2D::Apply() {
    pixels_ = cpu_;
    Touch();
}

}  // namespace engine
