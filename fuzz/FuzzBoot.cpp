/*
 * Gives the fuzz targets one engine per process, booted on first use. Its data folder carries the
 * process id, so runs side by side do not share files, and is removed at exit.
 */
#include "FuzzBoot.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "Core/Log.h"
#include "Engine/Engine.h"

namespace fuzz {

std::string DataFolder() {
    static const std::string folder =
        (std::filesystem::temp_directory_path() / ("hotel-fuzz-" + std::to_string(::getpid()))).string();
    return folder;
}

namespace {

void RemoveDataFolder() {
    std::error_code error;
    std::filesystem::remove_all(DataFolder(), error);
}

}  // namespace

void BootOnce() {
    static const bool booted = [] {
        engine::Debug::SetStandardErrorSink(false);
        std::filesystem::create_directories(DataFolder());
        // DataFolder's static string was built above, before this registration, so at exit it is
        // destroyed after RemoveDataFolder has used it.
        std::atexit(RemoveDataFolder);
        engine::EngineOptions options;
        options.assetsDir = HOTEL_FUZZ_ASSETS_DIR;
        options.dataDir = DataFolder();
        engine::Engine::Boot(options);
        return true;
    }();
    (void)booted;
}

}  // namespace fuzz
