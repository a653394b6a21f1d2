#pragma once

#include <string>

namespace game {

// The build settings of the ads, the analytics and the remote configuration (settings.json).
// A missing or empty one is logged once and falls back to the value given here.
class AdsBuildSettings {
public:
    static constexpr const char* REMOTE_CONFIG_PATH = "/TovoZudiz1Android/config.php";

    // "https://" + "remoteConfigHost" + the path; the runner's --config-url replaces it whole.
    static std::string RemoteConfigAddress();

    // "adPlatformName", in capital letters as the log and "ad_platform" show it.
    static std::string AdPlatformName();
    static std::string AdSdkKey();
    static std::string InterstitialUnitId();
    static std::string RewardedUnitId();
    static std::string BannerUnitId();
    static std::string AnalyticsSdkName();
    // The maker's page on the games store.
    static std::string MakerStorePage();

private:
    static std::string Setting(const char* key, const char* fallback);
};

}  // namespace game
