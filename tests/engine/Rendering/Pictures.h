/*
 * Builds the small inputs and targets of the rendering tests and reads single levels back,
 * counting rows from the bottom; it also writes the files that the asset tests load.
 */
#pragma once

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "Rendering/RenderTexture.h"
#include "Rendering/Texture2D.h"

namespace engine::testing {

// Small pictures for the rendering tests; levels are channel values 0..255.
inline std::shared_ptr<RenderTexture> Target(int width, int height, TextureWrapMode wrap = TextureWrapMode::Clamp,
                                             FilterMode filter = FilterMode::Bilinear) {
    // The texture is only described here and has no pixels yet; tests rely on a draw or an
    // explicit call to create it.
    auto texture = std::make_shared<RenderTexture>(width, height);
    texture->wrapMode = wrap;
    texture->filterMode = filter;
    return texture;
}

// A grey picture (alpha opaque) with the level of each pixel, y from the bottom.
inline std::shared_ptr<Texture2D> Grey(int width, int height, const std::function<int(int x, int y)>& level,
                                       TextureWrapMode wrap = TextureWrapMode::Clamp) {
    auto texture = std::make_shared<Texture2D>(width, height);
    texture->wrapMode = wrap;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float v = static_cast<float>(level(x, y)) / 255.0f;
            texture->SetPixel(x, y, Color(v, v, v, 1.0f));
        }
    }
    // Without this the edits would stay on the texture's own side, and blits and ReadPixel would
    // not see them.
    texture->Apply();
    return texture;
}

inline int Level(const Texture& texture, int x, int y) {
    // Reads red alone, which is enough for grey pictures. Rounding matters because a level divided
    // by 255 may come back slightly too small and would be truncated to the level below.
    return static_cast<int>(std::lround(texture.ReadPixel(x, y).r * 255.0f));
}

inline void WriteFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // function returns. Binary mode keeps PNG bytes from newline translation.
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace engine::testing
