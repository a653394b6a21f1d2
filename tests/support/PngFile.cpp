/*
 * Decodes a PNG file into RGBA bytes through stb_image, copying them so that the decoder's buffer
 * can be freed at once.
 */
#include "PngFile.h"

#include <stb_image.h>

namespace engine::testing {

PngFile PngFile::Read(const std::string& path) {
    PngFile png;
    int channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &png.width, &png.height, &channels, 4);
    if (!pixels) return {};
    png.rgba.assign(pixels, pixels + std::size_t(png.width) * std::size_t(png.height) * 4);
    stbi_image_free(pixels);
    return png;
}

}  // namespace engine::testing
