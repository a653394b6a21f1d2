/*
 * Parses both versions into four numbers each and lets the array comparison decide from left to
 * right; if either text fails to parse, the answer is false.
 */
#include "Scripts/Ads/VersionChecker.h"

#include <charconv>
#include <climits>

#include "Core/Application.h"

namespace game {

bool VersionChecker::IsNewerVersion(const std::string& remoteVersion) {
    return IsNewer(remoteVersion, engine::Application::version());
}

bool VersionChecker::IsNewer(const std::string& remoteVersion, const std::string& localVersion) {
    const auto remote = Parse(remoteVersion);
    const auto local = Parse(localVersion);
    return remote && local && *remote > *local;
}

std::optional<VersionChecker::Version> VersionChecker::Parse(const std::string& text) {
    // The -1 fill ranks a missing part below an explicit 0. Parts compare as numbers, so 1.10 is
    // newer than 1.9.
    Version version{-1, -1, -1, -1};
    std::size_t parts = 0;
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    while (true) {
        // Also rejects a fifth part, a sign and the empty part in "1.2." or "1..2".
        if (parts == version.size() || at == end || *at < '0' || *at > '9') return std::nullopt;
        int part = 0;
        const auto [last, error] = std::from_chars(at, end, part);
        // A part too large for int fails the whole parse.
        if (error != std::errc()) return std::nullopt;
        version[parts++] = part;
        at = last;
        if (at == end) break;
        if (*at != '.') return std::nullopt;
        ++at;
    }
    if (parts < 2) return std::nullopt;
    return version;
}

}  // namespace game
