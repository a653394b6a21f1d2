#pragma once

#include <memory>

#include "Core/Math.h"
#include "Rendering/Material.h"
#include "Rendering/RenderTexture.h"
#include "Rendering/Texture.h"

namespace engine {

// Full-screen draws and clears on the device. A null destination is the screen, which the
// headless device does not keep, so drawing there changes nothing. Source and destination may
// be the same texture. A destination that is not created yet is created first.
class Graphics {
public:
    // Copies `source` stretched over `destination`, filtered by the source's filter mode.
    static void Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& destination);
    // Draws `source` over `destination` through the material's shader.
    static void Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& destination,
                     const std::shared_ptr<Material>& material);

    // Clears the active render target's colour (the headless device keeps no depth values).
    static void ClearRenderTarget(bool clearDepth, bool clearColor, const Color& color);
};

}  // namespace engine
