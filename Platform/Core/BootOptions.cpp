/*
 * Holds one set of options for the process and works out the user data folder from them, creating
 * it on request.
 */
#include "Core/BootOptions.h"

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "Core/Log.h"

namespace engine {
namespace {

EngineOptions& Current() {
    static EngineOptions options;
    return options;
}

}  // namespace

const EngineOptions& BootOptions::current() { return Current(); }
void BootOptions::Set(EngineOptions options) { Current() = std::move(options); }

std::string BootOptions::DataFolder() { return DataFolderFor(Current().dataDir); }

std::string BootOptions::DataFolderFor(const std::string& dataDir) {
    std::filesystem::path folder = dataDir;
    if (folder.empty()) {
        // A variable that is set but empty counts as unset. Without a usable HOME either, the
        // folder is ".local/share/hotel" under the working directory.
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        if (xdg && *xdg) {
            folder = std::filesystem::path(xdg) / "hotel";
        } else {
            folder = std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "hotel";
        }
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // A failure is only logged; the path is returned all the same, so callers can't take the
    // folder's existence for granted.
    if (error) Debug::LogError("Cannot create the data folder " + folder.string() + ": " + error.message());
    return folder.string();
}

}  // namespace engine
