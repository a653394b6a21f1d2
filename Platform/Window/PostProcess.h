#pragma once

#include <epoxy/gl.h>

#include "Core/Math.h"
#include "Window/GlProgram.h"

namespace engine {

// The camera's post-processing pass: colour adjustments (exposure, saturation, contrast, colour
// filter) and a vignette, blended from every enabled render volume on an active object by its
// weight. Without post-processing the picture is copied as it is.
class PostProcess {
public:
    struct Grade {
        float exposure = 0.0f;
        float saturation = 0.0f;
        float contrast = 0.0f;
        Vector3 filter{1.0f};
        float vignette = 0.0f;
        float smoothness = 0.4f;
        Vector3 vignetteColor{0.0f};
    };

    PostProcess();
    ~PostProcess();
    PostProcess(const PostProcess&) = delete;
    PostProcess& operator=(const PostProcess&) = delete;

    // The volumes' blend of this frame.
    static Grade FromVolumes();

    // Draws `source` over the bound target, graded or as it is.
    void Draw(GLuint source, const Grade& grade, bool enabled);

private:
    GlProgram program_;
    GLuint vertexArray_ = 0;
};

}  // namespace engine
