#pragma once

#include <array>
#include <optional>
#include <string>

namespace game {

// Compares the application's version with the one the remote configuration names.
class VersionChecker {
public:
    // Two to four dot-separated whole numbers (major, minor, build, revision); an absent part
    // counts below 0, so 1.2 is older than 1.2.0.
    using Version = std::array<long long, 4>;

    // True when the remote version is newer; false when either side is no such version.
    static bool IsNewerVersion(const std::string& remoteVersion);
    static bool IsNewer(const std::string& remoteVersion, const std::string& localVersion);
    static std::optional<Version> Parse(const std::string& text);
};

}  // namespace game
