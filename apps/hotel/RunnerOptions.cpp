#include "hotel/RunnerOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace hotel {
namespace {

bool ParseSeconds(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0' && std::isfinite(out) && out >= 0.0;
}

}  // namespace

const char* UsageText() {
    return "usage: hotel [--headless | --window] [--script FILE] [--seconds N] [--screenshot FILE]\n"
           "             [--data-dir DIR] [--config-url URL] [--log FILE] [--assets DIR] [--narrate]\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    RunnerOptions& o = parsed.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                parsed.error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--narrate") {
            o.narrate = true;
        } else if (arg == "--window") {
            o.window = true;
        } else if (arg == "--screenshot") {
            if (!value(o.screenshot)) return parsed;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--script") {
            if (!value(o.script)) return parsed;
        } else if (arg == "--data-dir") {
            if (!value(o.dataDir)) return parsed;
        } else if (arg == "--config-url") {
            if (!value(o.configUrl)) return parsed;
        } else if (arg == "--log") {
            if (!value(o.logFile)) return parsed;
        } else if (arg == "--assets") {
            if (!value(o.assetsDir)) return parsed;
        } else if (arg == "--seconds") {
            std::string text;
            if (!value(text)) return parsed;
            double seconds = 0.0;
            if (!ParseSeconds(text, seconds)) {
                parsed.error = "--seconds needs a number of seconds, not \"" + text + "\"";
                return parsed;
            }
            o.seconds = seconds;
        } else {
            parsed.error = "unknown option \"" + arg + "\"";
            return parsed;
        }
    }
    if (o.headless && o.window) parsed.error = "--headless and --window exclude each other";
    if (o.headless && !o.screenshot.empty())
        parsed.error = "--screenshot needs a picture, which --headless does not draw";
    return parsed;
}

}  // namespace hotel
