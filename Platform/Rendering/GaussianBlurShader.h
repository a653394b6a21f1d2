#pragma once

#include <array>

#include "Rendering/Resampler.h"
#include "Rendering/Shader.h"

namespace engine {

// "Hidden/GaussianBlur": one pass of a separable Gaussian blur. Nine taps along "_Direction"
// (x, y; (1, 0) is horizontal, (0, 1) vertical), "_BlurSize" source texels apart, weighted by a
// Gaussian of 1.5 taps' deviation and normalised to a sum of 1. Taps between texels are sampled
// with the source's filter mode; taps past an edge follow its wrap mode (clamped: the edge texel).
// A blur size or direction of zero, or one that is not finite, copies the source.
class GaussianBlurShader : public Shader {
public:
    static constexpr const char* kName = "Hidden/GaussianBlur";
    static constexpr int kRadius = 4;
    static constexpr float kDeviation = 1.5f;

    GaussianBlurShader();

    // The normalised weight of tap -kRadius..kRadius.
    static const std::array<float, 2 * kRadius + 1>& Weights();

    void Draw(const Texture& source, RenderTexture& destination, const Material& material) const override;

private:
    static std::vector<Resampler::KernelTap> Kernel(float step);
    static Resampler::Axis Axis(int sourceSize, int destinationSize, const std::vector<Resampler::KernelTap>& kernel,
                                const Texture& source);
    // The axis of a pass of `step` texels between taps, built once for each size, step and modes.
    static const Resampler::Axis& Cached(int sourceSize, int destinationSize, float step, const Texture& source);
};

}  // namespace engine
