#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "Window/ColorTarget.h"

namespace engine {

// An offscreen picture to draw the scene into: a colour target with a depth buffer, resized on demand.
class FrameTarget {
public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Binds it for drawing at `width` x `height`, reallocating when the size changed.
    void Bind(int width, int height);
    GLuint texture() const { return color_.texture(); }
    GLuint framebuffer() const { return color_.framebuffer(); }
    int width() const { return color_.width(); }
    int height() const { return color_.height(); }
    // Its pixels, RGBA rows from the bottom.
    std::vector<std::uint8_t> Read() const;

private:
    ColorTarget color_;
    GLuint depth_ = 0;
};

}  // namespace engine
