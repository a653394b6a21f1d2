#pragma once

#include <string>
#include <vector>

namespace engine::testing {

struct HotelRun {
    int code = -1;
    std::string output;
};

// Runs a program without a shell, its standard output dropped and its standard error collected
// in `errorFile`; `environment` entries ("NAME=value") replace the test's own variables of the
// same name, and an entry "NAME=" removes one.
HotelRun RunProgram(const std::vector<std::string>& argv, const std::string& errorFile,
                    const std::vector<std::string>& environment = {});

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
