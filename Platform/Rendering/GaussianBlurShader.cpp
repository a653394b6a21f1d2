/*
 * Draws one Gaussian blur pass by turning the material's direction and blur size into a step in
 * columns and a step in rows. When either step is zero, the pass is a product of two
 * one-dimensional filters, whose axes come from a small per-thread cache. A slanted pass instead
 * adds up nine shifted copies of the source in an image and stores it at the end. Both ways use
 * the same normalised weights.
 */
#include "Rendering/GaussianBlurShader.h"

#include <cmath>

#include "Rendering/Material.h"
#include "Rendering/RenderTexture.h"

namespace engine {
namespace {

const int kBlurSize = Shader::PropertyToID("_BlurSize");
const int kDirection = Shader::PropertyToID("_Direction");

const bool registered = Shader::Register(std::make_shared<GaussianBlurShader>());

struct CachedAxis {
    // No texture has size -1, so an unused slot cannot match a lookup.
    int sourceSize = -1;
    int destinationSize = -1;
    float step = 0.0f;
    FilterMode filter = FilterMode::Point;
    TextureWrapMode wrap = TextureWrapMode::Clamp;
    Resampler::Axis axis;
};

}  // namespace

GaussianBlurShader::GaussianBlurShader() : Shader(kName) {
    DeclareFloat("_BlurSize", 1.0f);
    DeclareVector("_Direction", Vector4(1.0f, 0.0f, 0.0f, 0.0f));
}

const std::array<float, 2 * GaussianBlurShader::kRadius + 1>& GaussianBlurShader::Weights() {
    static const auto weights = [] {
        std::array<float, 2 * kRadius + 1> w{};
        float sum = 0.0f;
        for (int k = -kRadius; k <= kRadius; ++k) {
            // The centre tap starts at exp(0) = 1, its neighbours at exp(-1 / 4.5), about 0.80,
            // and the outermost at exp(-16 / 4.5), about 0.03.
            w[k + kRadius] = std::exp(-static_cast<float>(k * k) / (2.0f * kDeviation * kDeviation));
            sum += w[k + kRadius];
        }
        // Dividing by the sum keeps the brightness: a source of one flat colour comes out
        // unchanged.
        for (float& weight : w) weight /= sum;
        return w;
    }();
    return weights;
}

std::vector<Resampler::KernelTap> GaussianBlurShader::Kernel(float step) {
    // All taps on the centre are one tap of full weight, which keeps an axis without spread exact.
    if (step == 0.0f) return {std::begin(Resampler::kCentre), std::end(Resampler::kCentre)};
    std::vector<Resampler::KernelTap> kernel;
    for (int k = -kRadius; k <= kRadius; ++k) kernel.push_back({static_cast<float>(k) * step, Weights()[k + kRadius]});
    return kernel;
}

void GaussianBlurShader::Draw(const Texture& source, RenderTexture& destination, const Material& material) const {
    const float size = material.GetFloat(kBlurSize);
    const Vector4 direction = material.GetVector(kDirection);
    const bool finite = std::isfinite(size) && std::isfinite(direction.x) && std::isfinite(direction.y);
    const float columnStep = finite ? direction.x * size : 0.0f;
    // Storage rows run top to bottom, against the direction's y.
    const float rowStep = finite ? -direction.y * size : 0.0f;
    if (columnStep == 0.0f || rowStep == 0.0f) {
        Resampler::Filter(source, Cached(source.width(), destination.width(), columnStep, source),
                          Cached(source.height(), destination.height(), rowStep, source), destination);
        return;
    }
    // On a slant, column and row must move together: tap k reads at k times both steps. Filtering
    // the two axes separately would combine every column tap with every row tap, 81 samples spread
    // over a rectangle instead of nine on a line.
    Resampler::Image image = Resampler::Blank(destination.width(), destination.height());
    for (int k = -kRadius; k <= kRadius; ++k) {
        const std::vector<Resampler::KernelTap> column = {{static_cast<float>(k) * columnStep, 1.0f}};
        const std::vector<Resampler::KernelTap> row = {{static_cast<float>(k) * rowStep, 1.0f}};
        // Both one-tap kernels weigh 1, so the tap's Gaussian weight is applied just once, through
        // Accumulate.
        Resampler::Accumulate(source, Axis(source.width(), destination.width(), column, source),
                              Axis(source.height(), destination.height(), row, source), Weights()[k + kRadius], image);
    }
    Resampler::Store(image, destination);
}

Resampler::Axis GaussianBlurShader::Axis(int sourceSize, int destinationSize,
                                         const std::vector<Resampler::KernelTap>& kernel, const Texture& source) {
    return Resampler::BuildAxis(sourceSize, destinationSize, kernel, source.filterMode, source.wrapMode);
}

const Resampler::Axis& GaussianBlurShader::Cached(int sourceSize, int destinationSize, float step,
                                                  const Texture& source) {
    // A capture blurs the same sizes pass after pass; building an axis allocates. A pass looks up
    // two axes, so the cache holds more than two and the second lookup never evicts the first.
    thread_local std::array<CachedAxis, 8> cache;
    thread_local std::size_t next = 0;
    for (const CachedAxis& entry : cache) {
        if (entry.sourceSize == sourceSize && entry.destinationSize == destinationSize && entry.step == step &&
            entry.filter == source.filterMode && entry.wrap == source.wrapMode)
            return entry.axis;
    }
    // Slots are reused in turn, so a returned reference stays valid until eight further misses on
    // the same thread overwrite it. Draw uses its two at once and keeps neither.
    CachedAxis& entry = cache[next];
    next = (next + 1) % cache.size();
    entry.sourceSize = sourceSize;
    entry.destinationSize = destinationSize;
    entry.step = step;
    entry.filter = source.filterMode;
    entry.wrap = source.wrapMode;
    entry.axis = Axis(sourceSize, destinationSize, Kernel(step), source);
    return entry.axis;
}

}  // namespace engine
