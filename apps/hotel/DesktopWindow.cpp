#include "hotel/DesktopWindow.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "Core/Log.h"
#include "Core/SharedLibrary.h"

namespace hotel {
namespace {

constexpr const char* kPart = "hotel_desktop.so";

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

using OpenFunction = decltype(&HotelOpenDesktopWindow);

// The part beside the program, loaded once and kept for the rest of the process: what it made
// (the window, the render device, the haptics) may outlive any one run.
OpenFunction LoadPart() {
    static const OpenFunction open = []() -> OpenFunction {
        std::error_code error;
        const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
        const std::string path = (program.parent_path() / kPart).string();
        std::string why = error.message();
        void* part = error ? nullptr : engine::SharedLibrary::Open(path, why);
        if (!part) {
            engine::Debug::LogWarning("No window: cannot load " + path + " (" + why + "); running headless");
            return nullptr;
        }
        OpenFunction found = nullptr;
        if (!engine::SharedLibrary::Bind(part, "HotelOpenDesktopWindow", found)) {
            engine::Debug::LogWarning("No window: " + path + " has no window to open; running headless");
        }
        return found;
    }();
    return open;
}

}  // namespace

bool DesktopWindow::DisplayAvailable() {
    if (Set("SDL_VIDEODRIVER")) return true;
    return Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const Options& options) {
    const OpenFunction open = LoadPart();
    return std::unique_ptr<DesktopWindow>(open ? open(options) : nullptr);
}

}  // namespace hotel
