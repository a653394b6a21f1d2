/*
 * Converts text anchors to and from their names through one table.
 */
#include "UI/TextAnchor.h"

#include <array>

namespace engine {
namespace {

// Indexed by the enum's value, so the order must match it: MiddleCenter is 4, the fifth entry.
constexpr std::array<const char*, 9> kNames = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                               "MiddleLeft", "MiddleCenter", "MiddleRight",
                                               "LowerLeft",  "LowerCenter",  "LowerRight"};

}  // namespace

const char* TextAnchorName(TextAnchor anchor) { return kNames.at(size_t(anchor)); }

// The match is exact, case included.
std::optional<TextAnchor> TextAnchorFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (name == kNames[i]) return TextAnchor(i);
    }
    return std::nullopt;
}

}  // namespace engine
