#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hotel {

struct RunnerOptions {
    // Neither flag: a window when a display is present and no script drives the run.
    bool headless = false;
    bool window = false;
    // Written when the run ends: the last frame shown, as a PNG.
    std::string screenshot;
    // The window's size in pixels, or a headless run's screen; unset keeps the defaults.
    int width = 0;
    int height = 0;
    std::string script;
    std::optional<double> seconds;
    std::string dataDir;
    std::string configUrl;
    std::string logFile;
    std::string assetsDir;
    // Scene changes and subtitle lines to standard output.
    bool narrate = false;
    bool help = false;
};

// Reads the command line; an unknown option or a bad value is an error text.
struct ParsedOptions {
    RunnerOptions options;
    std::string error;
};
ParsedOptions ParseOptions(const std::vector<std::string>& args);
const char* UsageText();

}  // namespace hotel
