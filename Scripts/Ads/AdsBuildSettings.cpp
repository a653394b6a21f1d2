/*
 * Reads the ad, analytics and remote configuration values from the build settings, with a logged
 * fallback for what is absent, and decides which configuration addresses may be used. The named
 * getters all go through Setting, while the address check works on the URL text alone, through
 * HostOf and IsLoopbackHost.
 */
#include "Scripts/Ads/AdsBuildSettings.h"

#include <algorithm>
#include <cctype>

#include "Core/Application.h"
#include "Core/Log.h"
#include "Core/Settings.h"

namespace game {
namespace {

std::string Lower(std::string text) {
    // The character goes in as unsigned because std::tolower is undefined for negative values,
    // which bytes above 127 can be.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

// The host of an address "scheme://[user@]host[:port][/...]", in lower case; empty when none.
std::string HostOf(const std::string& url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string::npos) return "";
    const std::size_t start = scheme + 3;
    std::string authority = url.substr(start, url.find_first_of("/?#", start) - start);
    const std::size_t at = authority.rfind('@');
    if (at != std::string::npos) authority.erase(0, at + 1);
    // A bracketed IPv6 host has colons of its own, so it is cut at the bracket: "[::1]:80" gives
    // "[::1]". Without a closing bracket the result is empty.
    if (!authority.empty() && authority.front() == '[') return Lower(authority.substr(0, authority.find(']') + 1));
    return Lower(authority.substr(0, authority.find(':')));
}

bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    if (host.rfind("127.", 0) != 0) return false;
    // The prefix alone would also let through a name such as "127.example.com"; its letters fail
    // here.
    return std::all_of(host.begin(), host.end(), [](char c) { return c == '.' || std::isdigit((unsigned char)c); });
}

}  // namespace

std::string AdsBuildSettings::Setting(const char* key, const char* fallback) {
    const engine::Json& settings = engine::Application::buildSettings();
    const auto found = settings.find(key);
    // A value of another type or an empty string is treated like a missing one.
    if (found != settings.end() && found->is_string() && !found->get<std::string>().empty()) {
        return found->get<std::string>();
    }
    engine::Debug::LogWarning(std::string("Build setting \"") + key + "\" is missing; using \"" + fallback + "\"");
    return fallback;
}

std::string AdsBuildSettings::RemoteConfigAddress() {
    if (engine::Settings::Has("config-url")) return engine::Settings::Get("config-url");
    return "https://" + Setting("remoteConfigHost", "localhost") + REMOTE_CONFIG_PATH;
}

bool AdsBuildSettings::IsAllowedConfigAddress(const std::string& url) {
    // Without "://" the sum wraps round and yields a meaningless prefix, but HostOf is then empty
    // and the address is refused before the prefix is compared.
    const std::string lower = Lower(url.substr(0, url.find("://") + 3));
    const std::string host = HostOf(url);
    if (host.empty()) return false;
    if (lower == "https://") return true;
    return lower == "http://" && IsLoopbackHost(host);
}

std::string AdsBuildSettings::AdPlatformName() { return Upper(Setting("adPlatformName", "ADS")); }
std::string AdsBuildSettings::AdSdkKey() { return Setting("adSdkKey", ""); }
std::string AdsBuildSettings::InterstitialUnitId() { return Setting("interstitialUnitID", ""); }
std::string AdsBuildSettings::RewardedUnitId() { return Setting("rewardedUnitID", ""); }
std::string AdsBuildSettings::BannerUnitId() { return Setting("bannerUnitID", ""); }
std::string AdsBuildSettings::AnalyticsSdkName() { return Setting("analyticsSdkName", "analytics"); }
std::string AdsBuildSettings::MakerStorePage() { return Setting("makerStorePage", ""); }

}  // namespace game
