/*
 * Copies a texture into a render target, either directly or through a material's shader, and
 * clears the active target. Both Blit forms pass the source through Readable and then call Create
 * on the destination before drawing.
 */
#include "Rendering/Graphics.h"

#include "Core/Log.h"
#include "Rendering/Resampler.h"

namespace engine {
namespace {

// The source to sample, or null (with the reason in the log) when there is nothing to draw.
const Texture* Readable(const std::shared_ptr<Texture>& source) {
    if (!source) {
        Debug::LogError("Graphics.Blit: the source texture is null");
        return nullptr;
    }
    // Create comes before the pixel check, so a render texture is judged by what it holds
    // afterwards.
    if (auto* target = dynamic_cast<RenderTexture*>(source.get())) target->Create();
    if (source->pixels().empty()) {
        Debug::LogError("Graphics.Blit: the source texture \"" + source->name + "\" has no pixels");
        return nullptr;
    }
    return source.get();
}

}  // namespace

void Graphics::Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& destination) {
    const Texture* from = Readable(source);
    // A bad source has been logged by Readable, while a null destination or a failed Create ends
    // the call silently.
    if (!from || !destination || !destination->Create()) return;
    Resampler::Copy(*from, *destination);
}

void Graphics::Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& destination,
                    const std::shared_ptr<Material>& material) {
    // Checked first, so without a shader neither texture is touched.
    if (!material || !material->shader()) {
        Debug::LogError("Graphics.Blit: the material is null or has no shader; nothing drawn");
        return;
    }
    const Texture* from = Readable(source);
    if (!from || !destination || !destination->Create()) return;
    material->shader()->Draw(*from, *destination, *material);
}

void Graphics::ClearRenderTarget(bool clearDepth, bool clearColor, const Color& color) {
    (void)clearDepth;
    auto target = RenderTexture::active();
    // Without an active target nothing is cleared.
    if (clearColor && target) target->Fill(color);
}

}  // namespace engine
