#pragma once

#include <string>
#include <vector>

#include "Ads/AdFormat.h"
#include "Ads/AdInfo.h"
#include "Ads/AdNetworkSettings.h"
#include "Ads/AdOutcome.h"
#include "Ads/AdSdkConfiguration.h"
#include "Ads/AdUnitEvents.h"
#include "Core/Event.h"

namespace engine {

// The ad-mediation SDK, backed by a simulated network. Interstitial and rewarded units are
// addressed by their identifier. Every notification arrives on the main thread, posted through
// MainThread::Post, except `revenuePaid`, which runs on a worker thread (see AdUnitEvents).
// Calls other than the consent flag and the start-up are refused with a warning until the SDK
// has started. The headless backend draws nothing: a shown ad is displayed at once and hidden
// `displaySeconds` of real time later. Everything here is main-thread only and resets at boot.
class AdSdk {
public:
    // Consent to personalised ads; set it before the start-up, which reports what it found.
    static void SetHasUserConsent(bool granted);
    static bool hasUserConsent();
    static bool isUserConsentSet();

    // Starts the SDK once; `initialized` follows after `startupSeconds`. An empty key is refused.
    static void InitializeSdk(const std::string& sdkKey);
    static bool isInitialized();

    static inline Event<const AdSdkConfiguration&> initialized;
    static inline AdUnitEvents interstitial;
    static inline AdUnitEvents rewarded;
    static AdUnitEvents& EventsOf(AdFormat format);

    // Each load gives one loaded or load-failed notification; a load while one is in progress
    // shares its notification.
    static void LoadInterstitial(const std::string& unit);
    static bool IsInterstitialReady(const std::string& unit);
    // Gives displayed then hidden, or display failed (nothing loaded, another ad on screen).
    static void ShowInterstitial(const std::string& unit);
    static void LoadRewardedAd(const std::string& unit);
    static bool IsRewardedAdReady(const std::string& unit);
    // Like ShowInterstitial, with the reward before hidden unless the ad is skipped.
    static void ShowRewardedAd(const std::string& unit);

    // The simulated network. Settings apply from the next load, show or start-up.
    static AdNetworkSettings& settings();
    // The outcomes of the unit's next loads, in order (replacing what was scripted before);
    // once they are used up, loads get `settings().defaultOutcome`.
    static void Script(const std::string& unit, std::vector<AdOutcome> outcomes);

    // Engine only: runs the network's timers and delivers revenue; once a frame.
    static void Pump();
    static void QueueRevenue(AdFormat format, const std::string& unit, const AdInfo& info);
    static void Reset();

private:
    static void Load(AdFormat format, const std::string& unit);
    static bool IsReady(AdFormat format, const std::string& unit);
    static void Show(AdFormat format, const std::string& unit);
    static bool Refuses(std::string_view call, const std::string& unit);
    static bool AnyShowing();
    static void DeliverRevenue();
};

}  // namespace engine
