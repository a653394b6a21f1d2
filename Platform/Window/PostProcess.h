#pragma once

#include <epoxy/gl.h>

#include <array>
#include <memory>

#include "Core/Math.h"
#include "Window/BloomPass.h"
#include "Window/FullScreenTriangle.h"
#include "Window/GlProgram.h"

namespace engine {

// The camera's post-processing stack, blended from every enabled render volume on an active object
// by its weight: bloom (its own pass), then one full-screen pass for chromatic aberration, the
// bloom added back, colour adjustments (exposure, colour filter, hue shift, saturation, contrast),
// the vignette and film grain. Without post-processing the picture is copied as it is.
class PostProcess {
public:
    struct Grade {
        float exposure = 0.0f;
        float saturation = 0.0f;
        float contrast = 0.0f;
        Vector3 filter{1.0f};
        // Degrees around the colour wheel.
        float hueShift = 0.0f;
        float vignette = 0.0f;
        float smoothness = 0.4f;
        Vector3 vignetteColor{0.0f};
        float bloomIntensity = 0.0f;
        float bloomThreshold = 0.9f;
        Vector3 bloomTint{1.0f};
        // 0 to 1, both.
        float grain = 0.0f;
        float aberration = 0.0f;
    };

    PostProcess();
    PostProcess(const PostProcess&) = delete;
    PostProcess& operator=(const PostProcess&) = delete;

    // The volumes' blend of this frame. Additive settings (exposure, intensities, hue shift) sum
    // each volume's value times its weight; the others move towards each volume's value by its
    // weight. An effect a volume does not hold takes no part in it.
    static Grade FromVolumes();

    // Draws `source`, a picture the size of the bound target's viewport, over that target, graded
    // or as it is.
    void Draw(GLuint source, const Grade& grade, bool enabled);

private:
    enum Effect : unsigned { kBloom = 1, kAberration = 2, kHue = 4, kGrain = 8 };

    // The full-screen pass for a set of effects, built on its first use.
    const GlProgram& Program(unsigned effects);
    void Composite(GLuint source, GLuint bloom, const Grade& grade);

    FullScreenTriangle triangle_;
    GlProgram copy_;
    std::array<std::unique_ptr<GlProgram>, 16> programs_;
    BloomPass bloom_;
};

}  // namespace engine
