#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hotel {

struct RunnerOptions {
    // The screen of every run, in a window or headless, unless --size gives another: a phone
    // held sideways, so that a script clicks the same places in both.
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    // Neither flag: a window when a display is present and no script drives the run.
    bool headless = false;
    bool window = false;
    bool fullscreen = false;
    // Written when the run ends: the last frame shown, as a PNG.
    std::string screenshot;
    // The window's size in pixels, or a headless run's screen.
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    std::string script;
    std::optional<double> seconds;
    std::string dataDir;
    std::string configUrl;
    std::string logFile;
    std::string assetsDir;
    // Scene changes and subtitle lines to standard output.
    bool narrate = false;
    // The engine log not copied to standard error.
    bool quiet = false;
    bool help = false;
    bool version = false;
};

// Reads the command line; an unknown option or a bad value is an error text.
struct ParsedOptions {
    RunnerOptions options;
    std::string error;
};
ParsedOptions ParseOptions(const std::vector<std::string>& args);
// The options in one line, for an error.
std::string UsageText();
// Every option with a line each, the script commands and the exit codes.
std::string HelpText();

}  // namespace hotel
