#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace engine {

// An offscreen picture to draw into: an RGBA colour texture and a depth buffer, resized on demand.
class FrameTarget {
public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Binds it for drawing at `width` x `height`, reallocating when the size changed.
    void Bind(int width, int height);
    GLuint texture() const { return texture_; }
    GLuint framebuffer() const { return framebuffer_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Its pixels, RGBA rows from the bottom.
    std::vector<std::uint8_t> Read() const;

private:
    void Release();

    GLuint framebuffer_ = 0;
    GLuint texture_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
