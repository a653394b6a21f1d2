/*
 * Builds the glow in two sweeps over one chain of targets. On the way down, level 0 takes the
 * thresholded source at half size and each later level a blurred, halved copy of the one before.
 * On the way up, each level is blended into the next larger one, so level 0 ends as a mix of them
 * all.
 */
#include "Window/BloomPass.h"

#include <algorithm>

namespace engine {
namespace {

// One bilinear tap at a half-resolution pixel's centre averages the 2 x 2 block below it.
const char* kPrefilter = R"(#version 330 core
in vec2 vUv;
out vec4 outColor;
uniform sampler2D uSource;
uniform float uThreshold;
void main() {
    vec3 c = texture(uSource, vUv).rgb;
    float brightness = max(c.r, max(c.g, c.b));
    float knee = uThreshold * 0.5;
    float soft = clamp(brightness - uThreshold + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee + 1e-4);
    c *= max(brightness - uThreshold, soft) / max(brightness, 1e-4);
    outColor = vec4(c, 1.0);
}
)";

// The centre weighs 4 and the four diagonal taps 1 each; times 0.125 the weights add up to one, so
// overall brightness is kept.
const char* kDown = R"(#version 330 core
in vec2 vUv;
out vec4 outColor;
uniform sampler2D uSource;
uniform vec2 uTexel;
void main() {
    vec3 c = texture(uSource, vUv).rgb * 4.0;
    c += texture(uSource, vUv + vec2(-uTexel.x, -uTexel.y)).rgb;
    c += texture(uSource, vUv + vec2(uTexel.x, -uTexel.y)).rgb;
    c += texture(uSource, vUv + vec2(-uTexel.x, uTexel.y)).rgb;
    c += texture(uSource, vUv + vec2(uTexel.x, uTexel.y)).rgb;
    outColor = vec4(c * 0.125, 1.0);
}
)";

}  // namespace

// The triangle is kept by reference and must outlive the pass.
BloomPass::BloomPass(const FullScreenTriangle& triangle)
    : triangle_(triangle),
      prefilter_(FullScreenTriangle::VertexSource(), kPrefilter, "bloom prefilter"),
      down_(FullScreenTriangle::VertexSource(), kDown, "bloom downsample"),
      up_(FullScreenTriangle::VertexSource(), FullScreenTriangle::CopySource(), "bloom upsample") {}

GLuint BloomPass::Render(GLuint source, int width, int height, float threshold) {
    if (!prefilter_.valid() || !down_.valid() || !up_.valid()) return 0;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    int w = width;
    int h = height;
    for (int i = 0; i < kLevels; ++i) {
        // The floor of 1 avoids empty textures: a 5 x 1 source gives 2 x 1, then 1 x 1 for the
        // rest.
        const int levelWidth = std::max(1, w / 2);
        const int levelHeight = std::max(1, h / 2);
        levels_[i].Bind(levelWidth, levelHeight);
        if (i == 0) {
            prefilter_.Use();
            // glUniform writes to the program in use, hence the Use() before it, ahead of the one
            // in Pass.
            glUniform1f(prefilter_.Uniform("uThreshold"), std::max(threshold, 0.0f));
            Pass(prefilter_, source, w, h);
        } else {
            // Here w and h are still the size of the level being read; they move on after the
            // draw.
            Pass(down_, levels_[i - 1].texture(), w, h);
        }
        w = levelWidth;
        h = levelHeight;
    }
    // Back up the chain, each smaller level mixed over the one above it by the constant alpha.
    glEnable(GL_BLEND);
    glBlendColor(0.0f, 0.0f, 0.0f, kScatter);
    // Each step gives 0.7 of the smaller level plus 0.3 of what the target holds, so levels 0 to 3
    // end up weighing 0.3, 0.21, 0.147 and 0.343.
    glBlendFunc(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA);
    for (int i = kLevels - 2; i >= 0; --i) {
        const ColorTarget& below = levels_[i + 1];
        // Bound at its present size, so nothing is reallocated and the picture to blend with
        // survives.
        levels_[i].Bind(levels_[i].width(), levels_[i].height());
        Pass(up_, below.texture(), below.width(), below.height());
    }
    glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    return levels_[0].texture();
}

// Draws into whatever target is bound, so Bind comes first. The sizes are the source's, not the
// target's.
void BloomPass::Pass(const GlProgram& program, GLuint source, int sourceWidth, int sourceHeight) {
    program.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glUniform1i(program.Uniform("uSource"), 0);
    glUniform2f(program.Uniform("uTexel"), 1.0f / float(sourceWidth), 1.0f / float(sourceHeight));
    triangle_.Draw();
}

}  // namespace engine
