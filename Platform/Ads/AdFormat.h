#pragma once

#include <string_view>

namespace engine {

enum class AdFormat { Interstitial, Rewarded };

// The format as the ad information names it: "INTERSTITIAL" or "REWARDED".
constexpr std::string_view AdFormatName(AdFormat format) {
    return format == AdFormat::Rewarded ? "REWARDED" : "INTERSTITIAL";
}

}  // namespace engine
