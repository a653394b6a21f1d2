/*
 * Sends the game's events to the analytics SDK and repeats many of them in the log. Awake starts
 * the SDK's dependency check, and its continuation stores the app handle; until then Ready() is
 * false and the reporting methods return without sending, counting or queuing anything. The
 * session state is static: a resume stamps the start and zeroes both ad counts, AdShown raises
 * them, and a pause reports them with the session's length.
 */
#include "Scripts/Ads/AnalyticsEvents.h"

#include <cmath>

#include "Analytics/Analytics.h"
#include "Core/Log.h"
#include "Core/Types.h"
#include "Scripts/Ads/AdsBuildSettings.h"
#include "Time/Time.h"

namespace game {

using Parameter = engine::AnalyticsParameter;

void AnalyticsEvents::Awake() {
    // Copied into the lambda, so the continuation needs nothing from this component, which may be
    // gone by the time the check ends.
    const std::string sdkName = AdsBuildSettings::AnalyticsSdkName();
    engine::Analytics::CheckAndFixDependenciesAsync()->ContinueWith([sdkName](engine::DependencyStatus status) {
        if (status != engine::DependencyStatus::Available) {
            engine::Debug::LogError("Could not resolve all " + sdkName +
                                    " dependencies: " + std::string(engine::DependencyStatusName(status)));
            return;
        }
        // This assignment is what makes Ready() true; on the failure path above the handle stays
        // as it was.
        analyticsApp = engine::Analytics::DefaultApp();
    });
}

void AnalyticsEvents::OnApplicationPause(bool paused) {
    if (paused) {
        EndSession();
        return;
    }
    StartSession();
}

// Resets the counts here and not in EndSession, so they keep their values while the application is
// paused.
void AnalyticsEvents::StartSession() {
    engine::Debug::Log("Session Started");
    sessionStart = engine::Time::realtimeSinceStartup();
    interstitialCount = 0;
    rewardedCount = 0;
}

void AnalyticsEvents::EndSession() {
    if (!Ready()) return;
    // With no resume before the first pause, sessionStart is still 0 and the length counts from
    // startup.
    const int seconds = RoundHalfToEven(engine::Time::realtimeSinceStartup() - sessionStart);
    engine::Analytics::LogEvent(
        "session_end", {Parameter("session_seconds", seconds), Parameter("interstitials", int(interstitialCount)),
                        Parameter("rewarded", int(rewardedCount))});
    engine::Debug::Log("Session Ended " + std::to_string(seconds) + ", inter: " + std::to_string(interstitialCount) +
                       ", rewarded: " + std::to_string(rewardedCount));
}

int AnalyticsEvents::RoundHalfToEven(float seconds) {
    const double value = seconds;
    const double floor = std::floor(value);
    const double fraction = value - floor;
    double rounded = fraction > 0.5 ? floor + 1.0 : floor;
    // An exact half goes to the even neighbour: 2.5 has floor 2, which is even, and gives 2; 3.5
    // has floor 3 and gives 4. Other fractions were settled by the line above.
    if (fraction == 0.5) rounded = std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
    return static_cast<int>(rounded);
}

// The type becomes part of the event's name, so "rewarded" sends "ad_rewarded_shown". The counts
// rise only after the Ready() test, so they match the events sent.
void AnalyticsEvents::AdShown(const std::string& adType) {
    if (!Ready()) return;
    engine::Analytics::LogEvent("ad_" + adType + "_shown");
    // Only the exact text "rewarded" counts as rewarded; any other type is counted as an
    // interstitial.
    if (adType == "rewarded") {
        ++rewardedCount;
    } else {
        ++interstitialCount;
    }
    engine::Debug::Log("EV: ad_" + adType + "_shown");
}

void AnalyticsEvents::PaywallVIPOpened(const std::string& source) {
    if (!Ready()) return;
    engine::Analytics::LogEvent("paywall_open", "source", source);
    engine::Debug::Log("EV: paywall open " + source);
}

void AnalyticsEvents::VIPPurchaseSuccess() {
    if (!Ready()) return;
    engine::Analytics::LogEvent("vip_purchase_success");
    engine::Debug::Log("EV: vip_purchase_success");
}

void AnalyticsEvents::VIPTrialConverted() {
    if (!Ready()) return;
    engine::Analytics::LogEvent("vip_trial_converted");
    engine::Debug::Log("EV: vip_trial_converted");
}

void AnalyticsEvents::VIPTrialStarted() {
    if (!Ready()) return;
    engine::Analytics::LogEvent("vip_trial_start");
    engine::Debug::Log("EV: vip_trial_start");
}

void AnalyticsEvents::RewardedComplete(const std::string& rewardType) {
    if (!Ready()) return;
    engine::Analytics::LogEvent("ad_rewarded_complete", "reason:", rewardType);
    engine::Debug::Log("EV: rewarded complete: " + rewardType);
}

void AnalyticsEvents::ModUnlocked(const std::string& modID, int totalModsUnlocked, bool runtimeVIP) {
    if (!Ready()) return;
    const std::string unlockType = runtimeVIP ? "vip" : "normal";
    engine::Analytics::LogEvent("mod_unlock", {Parameter("mod_id", modID), Parameter("unlock_type", unlockType),
                                               Parameter("total_unlocked", totalModsUnlocked)});
    engine::Debug::Log("Total Mods Unlocked ===> " + std::to_string(totalModsUnlocked) + ", Mod ID: " + modID +
                       ", Unlock Type: " + unlockType);
}

// Sends the same two parameter names as LevelEnded, with a playtime of 0.
void AnalyticsEvents::LevelStarted(const std::string& level) {
    if (!Ready()) return;
    engine::Analytics::LogEvent("levelstart_playtime", {Parameter("Current Level", level), Parameter("Playtime", 0)});
}

void AnalyticsEvents::LevelEnded(const std::string& level, float timePlayed) {
    if (!Ready()) return;
    engine::Analytics::LogEvent("levelend_playtime",
                                {Parameter("Current Level", level), Parameter("Playtime", timePlayed)});
}

// Registers nothing, because the class's data is all static and no object has fields of its own.
void AnalyticsEvents::Describe(engine::TypeBuilder<AnalyticsEvents>&) {}

ENGINE_REGISTER_TYPE(AnalyticsEvents, engine::Behaviour);

}  // namespace game
