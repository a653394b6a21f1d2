#pragma once

#include <string>

namespace engine::testing {

// An X server of its own (Xvfb on a display it picked, 1280 x 720), for a run in a visible window
// that nothing else on this machine can take the focus from. Without Xvfb, display() is empty.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", or empty when no server could be started.
    const std::string& display() const { return display_; }

private:
    int pid_ = 0;
    std::string display_;
};

}  // namespace engine::testing
