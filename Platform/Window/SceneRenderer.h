#pragma once

#include <epoxy/gl.h>

#include "Core/Math.h"
#include "Window/GlProgram.h"

namespace engine {

class Camera;

// Draws what a camera sees into the bound target: every collider of the scene as a lit box
// (solid ones in the material colour of their kind, small triggers faintly, large trigger zones
// not at all), a glowing marker at each light, lit by up to kMaxLights lights of the camera's
// layers and fogged towards the background colour. The hotel's look: dark, warm lamps, a cold fog.
class SceneRenderer {
public:
    static constexpr int kMaxLights = 8;

    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void Draw(const Camera& camera, float aspect);

private:
    void SetLights(const Camera& camera);
    void DrawBox(const Matrix4& model, const Color& color, float emissive);

    GlProgram program_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
};

}  // namespace engine
