#pragma once

#include <string>

namespace engine {

// What the network says about one ad; passed with every notification of a unit.
struct AdInfo {
    std::string adUnitIdentifier;
    // "INTERSTITIAL" or "REWARDED".
    std::string adFormat;
    // The network that filled the ad; empty when none did (showing a unit that had no ad).
    std::string networkName;
    // What the impression earned, in US dollars.
    double revenue = 0.0;

    bool empty() const { return adUnitIdentifier.empty(); }
};

}  // namespace engine
