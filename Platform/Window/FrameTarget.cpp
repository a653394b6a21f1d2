/*
 * Pairs a colour target with a depth renderbuffer of the same size and reads the picture back to
 * memory.
 */
#include "Window/FrameTarget.h"

namespace engine {

FrameTarget::~FrameTarget() {
    if (depth_) glDeleteRenderbuffers(1, &depth_);
}

void FrameTarget::Bind(int width, int height) {
    // A false result keeps the present depth buffer; otherwise a new one is made to match the new
    // size.
    if (!color_.Bind(width, height)) return;
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    // This attaches to whichever framebuffer is bound, so it has to follow the colour target's
    // Bind.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
}

std::vector<std::uint8_t> FrameTarget::Read() const {
    std::vector<std::uint8_t> pixels(std::size_t(width()) * height() * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width(), height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

}  // namespace engine
