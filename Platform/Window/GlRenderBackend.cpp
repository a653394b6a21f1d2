/*
 * Draws cameras into an offscreen screen frame or their own textures, then lays the user interface
 * over that frame and copies it to the window. A frame runs RenderCamera for its cameras, then
 * FinishFrame, then Present. screenDrawn_ tells FinishFrame whether a camera has already filled
 * the screen's frame.
 */
#include "Window/GlRenderBackend.h"

#include <algorithm>

#include "Rendering/Camera.h"

namespace engine {

// At least one pixel each way, so a zero size cannot make DrawScene divide by zero.
GlRenderBackend::GlRenderBackend(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {}

void GlRenderBackend::SetSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

void GlRenderBackend::RenderCamera(Camera& camera) {
    const auto& target = camera.targetTexture;
    if (target && !target->Create()) return;
    const int w = target ? target->width() : width_;
    const int h = target ? target->height() : height_;
    if (!target && !camera.renderPostProcessing) {
        // Nothing to grade: the scene goes straight to the screen's frame.
        screen_.Bind(w, h);
        DrawScene(camera, w, h);
        screenDrawn_ = true;
        return;
    }
    drawn_.Bind(w, h);
    DrawScene(camera, w, h);
    const PostProcess::Grade grade = PostProcess::FromVolumes();
    if (!target) {
        screen_.Bind(w, h);
        post_.Draw(drawn_.texture(), grade, camera.renderPostProcessing);
        screenDrawn_ = true;
        return;
    }
    // A camera with a target comes through here even with post-processing off: Draw then just
    // copies, and the pixels are read back from graded_.
    graded_.Bind(w, h);
    post_.Draw(drawn_.texture(), grade, camera.renderPostProcessing);
    const std::vector<std::uint8_t> bottomUp = graded_.Read();
    std::vector<std::uint8_t> topDown(bottomUp.size());
    const std::size_t row = std::size_t(w) * 4;
    // GL rows start at the bottom, and Store is given them from the top: with h = 3, row 0 comes
    // from row 2.
    for (int y = 0; y < h; ++y)
        std::copy_n(&bottomUp[std::size_t(h - 1 - y) * row], row, &topDown[std::size_t(y) * row]);
    target->Store(topDown);
}

void GlRenderBackend::DrawScene(const Camera& camera, int width, int height) {
    scene_.Draw(camera, float(width) / float(height), height);
    worldText_.Draw(camera, scene_.viewProjection());
}

void GlRenderBackend::FinishFrame() {
    screen_.Bind(width_, height_);
    // With no camera on the screen this frame, black replaces the previous picture under the
    // interface.
    if (!screenDrawn_) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    ui_.Draw(width_, height_);
    screenDrawn_ = false;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderBackend::Present() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_.framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, screen_.width(), screen_.height(), 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
