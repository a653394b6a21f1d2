/*
 * Reads the text values of the build settings that ads, analytics and remote configuration need.
 * The named getters go through one lookup, which supplies a fallback and logs a warning when the
 * entry gives no usable text. Nothing is cached, so a getter looks its entry up again on each
 * call.
 */
#include "Scripts/Ads/AdsBuildSettings.h"

#include <algorithm>
#include <cctype>

#include "Core/Application.h"
#include "Core/Log.h"
#include "Core/Settings.h"

namespace game {
namespace {

// The lambda takes an unsigned char because toupper is undefined for negative values, which a
// plain char can hold.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

}  // namespace

std::string AdsBuildSettings::Setting(const char* key, const char* fallback) {
    const engine::Json& settings = engine::Application::buildSettings();
    const auto found = settings.find(key);
    // An entry of another type, such as a number, also takes the fallback.
    if (found != settings.end() && found->is_string() && !found->get<std::string>().empty()) {
        return found->get<std::string>();
    }
    engine::Debug::LogWarning(std::string("Build setting \"") + key + "\" is missing; using \"" + fallback + "\"");
    return fallback;
}

std::string AdsBuildSettings::RemoteConfigAddress() {
    // The override is returned as it stands, with no scheme or path added.
    if (engine::Settings::Has("config-url")) return engine::Settings::Get("config-url");
    return "https://" + Setting("remoteConfigHost", "localhost") + REMOTE_CONFIG_PATH;
}

std::string AdsBuildSettings::AdPlatformName() { return Upper(Setting("adPlatformName", "ADS")); }
std::string AdsBuildSettings::AdSdkKey() { return Setting("adSdkKey", ""); }
std::string AdsBuildSettings::InterstitialUnitId() { return Setting("interstitialUnitID", ""); }
std::string AdsBuildSettings::RewardedUnitId() { return Setting("rewardedUnitID", ""); }
std::string AdsBuildSettings::BannerUnitId() { return Setting("bannerUnitID", ""); }
std::string AdsBuildSettings::AnalyticsSdkName() { return Setting("analyticsSdkName", "analytics"); }
std::string AdsBuildSettings::MakerStorePage() { return Setting("makerStorePage", ""); }

}  // namespace game
