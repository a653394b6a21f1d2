#pragma once

#include <epoxy/gl.h>

#include <array>

#include "Window/ColorTarget.h"
#include "Window/FullScreenTriangle.h"
#include "Window/GlProgram.h"

namespace engine {

// The glow around bright parts of a picture: what lies above a threshold (with a soft knee) is
// taken at half resolution, downsampled and blurred into a short chain of ever smaller pictures,
// then blended back up the chain, each level by kScatter over the one above it. Nothing runs at
// full resolution, so the pass stays cheap on a software renderer.
class BloomPass {
public:
    static constexpr int kLevels = 4;
    // How much each smaller, wider level weighs against the sharper one above it.
    static constexpr float kScatter = 0.7f;

    explicit BloomPass(const FullScreenTriangle& triangle);

    // The bright parts of `source` (a `width` x `height` picture), blurred, in a half-resolution
    // texture owned by the pass; 0 when its shaders did not build. Leaves one of its own targets bound.
    GLuint Render(GLuint source, int width, int height, float threshold);

private:
    void Pass(const GlProgram& program, GLuint source, int sourceWidth, int sourceHeight);

    const FullScreenTriangle& triangle_;
    GlProgram prefilter_;
    GlProgram down_;
    // What was blurred on the way down only needs spreading back out: one bilinear tap.
    GlProgram up_;
    std::array<ColorTarget, kLevels> levels_;
};

}  // namespace engine
