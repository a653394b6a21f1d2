#pragma once

#include <cstdint>
#include <vector>

#include "Rendering/RenderBackend.h"
#include "Window/FrameTarget.h"
#include "Window/PostProcess.h"
#include "Window/SceneRenderer.h"
#include "Window/UiRenderer.h"
#include "Window/WorldTextRenderer.h"

namespace engine {

// The OpenGL device behind cameras: a camera draws the scene offscreen, then through its
// post-processing pass into the screen's frame or its target texture (which then holds the real
// picture, for blits and raw images); the labels that stand in the world are drawn with the scene,
// before its grading; the frame ends with the user interface on top. The screen's
// frame stays readable until the next frame ends. Needs a current GL 3.3 core context.
class GlRenderBackend : public RenderBackend {
public:
    GlRenderBackend(int width, int height);

    void SetSize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    void RenderCamera(Camera& camera) override;
    void FinishFrame() override;

    // The last finished frame, RGBA rows from the bottom.
    std::vector<std::uint8_t> ReadFrame() const { return screen_.Read(); }
    // Copies the last finished frame to the window.
    void Present() const;
    const UiRenderer& ui() const { return ui_; }
    const SceneRenderer& scene() const { return scene_; }

private:
    void DrawScene(const Camera& camera, int width, int height);

    SceneRenderer scene_;
    PostProcess post_;
    UiRenderer ui_;
    WorldTextRenderer worldText_{ui_.font()};
    FrameTarget drawn_;
    FrameTarget graded_;
    FrameTarget screen_;
    int width_;
    int height_;
    bool screenDrawn_ = false;
};

}  // namespace engine
