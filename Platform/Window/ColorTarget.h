#pragma once

#include <epoxy/gl.h>

namespace engine {

// A colour-only picture for the post passes to draw into: one linearly filtered eight-bit RGBA
// texture (the format a software renderer filters fastest), clamped at its edges, resized on demand.
class ColorTarget {
public:
    ColorTarget() = default;
    ~ColorTarget();
    ColorTarget(const ColorTarget&) = delete;
    ColorTarget& operator=(const ColorTarget&) = delete;

    // Binds it for drawing at `width` x `height`, reallocating when the size changed; true when it did.
    bool Bind(int width, int height);
    GLuint texture() const { return texture_; }
    GLuint framebuffer() const { return framebuffer_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void Release();

    GLuint framebuffer_ = 0;
    GLuint texture_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
