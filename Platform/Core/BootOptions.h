#pragma once

#include <string>

#include "Core/EngineOptions.h"

namespace engine {

// The options of the running boot, for the modules below the engine that depend on them.
class BootOptions {
public:
    static const EngineOptions& current();
    static void Set(EngineOptions options);

    // The folder for user data (preferences, event logs): the option's folder, else
    // $XDG_DATA_HOME/hotel, else ~/.local/share/hotel. Created when missing.
    static std::string DataFolder();
    // The folder DataFolder() gives for the option `dataDir`, before any boot.
    static std::string DataFolderFor(const std::string& dataDir);
};

}  // namespace engine
