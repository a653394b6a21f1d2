#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "Rendering/Texture.h"

namespace engine {

// A texture the device draws into. The size is fixed at construction; Create() allocates the
// pixels on the device (transparent black) and Release() frees them again. Drawing into a texture
// that is not created creates it first. The headless device keeps colour only: a depth buffer
// is a setting without stored values. Loads as an asset from Assets/RenderTextures/<name>.json:
// {"width": 540, "height": 1200, "depth": 0, "filterMode": "Bilinear", "wrapMode": "Clamp"}.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depth = 0);

    // Bits of the depth buffer; 0 for none.
    int depth = 0;
    bool useMipMap = false;
    bool autoGenerateMips = false;

    // False (and an error in the log) when the size is not positive or beyond the device's limit.
    bool Create();
    void Release();
    bool IsCreated() const { return created_; }

    // Fills the colour with `color`; creates the texture when needed.
    void Fill(const Color& color);
    // Takes a device's picture of the same size, RGBA rows top to bottom; creates the texture
    // when needed. Other sizes are refused with an error.
    void Store(std::span<const std::uint8_t> rgba);

    // The target that clears draw into; null is the screen, which the headless device does not keep.
    static std::shared_ptr<RenderTexture> active();
    static void SetActive(const std::shared_ptr<RenderTexture>& texture);

    static constexpr int kMaxSide = 16384;

private:
    bool created_ = false;
};

}  // namespace engine
