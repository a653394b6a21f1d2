#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

// The remote configuration's reply read as the server writes it: lines cut at every carriage
// return and line feed, empty lines and lines beginning with "//" or "#" dropped, nothing
// trimmed (a leading UTF-8 byte-order mark aside); the values are read by position.
class RemoteConfigReply {
public:
    static constexpr std::size_t REQUIRED_LINES = 14;
    static constexpr float MIN_AD_INTERVAL = 30.0f;

    static std::vector<std::string> Lines(std::string_view body);
    // Text that is not UTF-8, or holds a NUL or other control bytes, is no reply of the server.
    static bool IsText(std::string_view body);
    // A decimal number ("45", "45.5", "1e3"; blanks around it allowed); the least interval when
    // it does not parse, is not finite or is below it.
    static float AdInterval(const std::string& line);
    // The body for the log: on one line as the log's rule escapes it, cut after a few kilobytes.
    static std::string ForLog(std::string_view body);
};

}  // namespace game
