#include "hotel/RunnerOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace hotel {
namespace {

constexpr int kMaxSide = 16384;

bool ParseSeconds(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0' && std::isfinite(out) && out >= 0.0;
}

bool ParseSide(const char* first, const char* last, int& out) {
    const auto [end, error] = std::from_chars(first, last, out);
    return first != last && error == std::errc() && end == last && out > 0 && out <= kMaxSide;
}

// "WxH", both sides whole positive pixel counts.
bool ParseSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const char* begin = text.data();
    return ParseSide(begin, begin + x, width) && ParseSide(begin + x + 1, begin + text.size(), height);
}

}  // namespace

const char* UsageText() {
    return "usage: hotel [--headless | --window] [--fullscreen] [--script FILE] [--seconds N]\n"
           "             [--screenshot FILE] [--size WxH] [--data-dir DIR] [--config-url URL] [--log FILE]\n"
           "             [--assets DIR] [--narrate]\n";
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
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--screenshot") {
            if (!value(o.screenshot)) return parsed;
        } else if (arg == "--size") {
            std::string text;
            if (!value(text)) return parsed;
            if (!ParseSize(text, o.width, o.height)) {
                parsed.error = "--size needs WIDTHxHEIGHT in pixels (1 to " + std::to_string(kMaxSide) +
                               " each), not \"" + text + "\"";
                return parsed;
            }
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
    if (o.headless && o.fullscreen) parsed.error = "--fullscreen needs a window, which --headless does not open";
    return parsed;
}

}  // namespace hotel
