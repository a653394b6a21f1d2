/*
 * Drives the ad SDK through its events. Awake reads the unit ids, Start listens for the end of the
 * SDK's start-up, and Init begins that start-up. The completion handler then subscribes to the
 * interstitial and rewarded events and requests the first ad of each kind. From there the events
 * keep things going: a closed ad or a failed display requests the next one, and a failed load
 * starts a delayed retry. The show methods return false when no ad could be started, and the
 * subscriptions are undone when the component is destroyed.
 */
#include "Scripts/Ads/AdsMediation.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "Ads/AdSdk.h"
#include "Analytics/Analytics.h"
#include "Core/Log.h"
#include "Core/Ref.h"
#include "Core/Types.h"
#include "Scripts/Ads/AdsBuildSettings.h"
#include "Scripts/Ads/AnalyticsEvents.h"
#include "Scripts/Ads/Show.h"
#include "Scripts/Ads/TimerAds.h"
#include "Time/Time.h"

namespace game {
namespace {

// As the float prints in the log: 30 as "30", 45.5 as "45.5".
std::string FloatText(float value) {
    // to_chars writes the shortest text that reads back as the same float, and 32 characters are
    // ample for that. The to_string fallback would print six decimals.
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::to_string(value);
}

// Subscribes a member handler that stays silent once the wrapper is gone, and returns how to
// take it off again.
template <class... Args>
std::function<void()> Subscribe(engine::Event<Args...>& event, AdsMediation* self,
                                void (AdsMediation::*handler)(Args...)) {
    // The listener holds a Ref instead of the bare pointer, so an event arriving after destruction
    // is dropped. The returned function captures the event by reference, so the event must outlive
    // it.
    const engine::ListenerToken token =
        event.AddListener([ref = engine::Ref<AdsMediation>(self), handler](Args... args) {
            if (ref) (ref.TryGet()->*handler)(args...);
        });
    return [&event, token] { event.RemoveListener(token); };
}

}  // namespace

// The ids and the platform name must be in place before Init, because the first loads and the
// revenue reports use them.
void AdsMediation::Awake() {
    interstitialUnitID = AdsBuildSettings::InterstitialUnitId();
    rewardedUnitID = AdsBuildSettings::RewardedUnitId();
    bannerUnitID = AdsBuildSettings::BannerUnitId();
    platformName = AdsBuildSettings::AdPlatformName();
}

void AdsMediation::Start() {
    // This handler is what sets init. It has to be registered before the SDK reports completion,
    // or loading and showing would stay switched off.
    initializedToken = engine::AdSdk::initialized.AddListener(
        [self = engine::Ref<AdsMediation>(this)](const engine::AdSdkConfiguration& configuration) {
            if (self) self->SdkInitializationCompletedEvent(configuration);
        });
}

void AdsMediation::OnDestroy() {
    engine::AdSdk::initialized.RemoveListener(initializedToken);
    RemoveListeners();
}

void AdsMediation::RemoveListeners() {
    // Each entry removes one listener; clearing the list afterwards keeps a second call from
    // removing the same tokens again.
    for (const auto& unsubscribe : unsubscribers) unsubscribe();
    unsubscribers.clear();
}

void AdsMediation::Init() {
    // A repeated call does nothing, both while the start-up is running and after it has finished.
    if (init || initializing) return;
    initializing = true;
    engine::Debug::Log("Init " + *platformName + " !");
    engine::AdSdk::InitializeSdk(AdsBuildSettings::AdSdkKey());
}

void AdsMediation::SdkInitializationCompletedEvent(const engine::AdSdkConfiguration&) {
    // Set before the two calls below, because their load requests are skipped while init is false.
    init = true;
    initializing = false;
    engine::Debug::Log("++ Sdk Initialized successfully! ++");
    InitInterstitialAds();
    InitRewardedAd();
}

void AdsMediation::InitInterstitialAds() {
    // All listeners are added before the first load, so that its outcome cannot be missed.
    auto& events = engine::AdSdk::interstitial;
    unsubscribers.push_back(Subscribe(events.loaded, this, &AdsMediation::InterstitialOnAdLoadedEvent));
    unsubscribers.push_back(Subscribe(events.loadFailed, this, &AdsMediation::InterstitialOnAdLoadFailedEvent));
    unsubscribers.push_back(Subscribe(events.displayed, this, &AdsMediation::InterstitialOnAdDisplayedEvent));
    unsubscribers.push_back(Subscribe(events.displayFailed, this, &AdsMediation::InterstitialOnAdDisplayFailedEvent));
    unsubscribers.push_back(Subscribe(events.hidden, this, &AdsMediation::InterstitialOnAdClosedEvent));
    // The revenue handler is static and needs no component, so it is added directly instead of
    // through Subscribe. Its removal still goes into the same list.
    const engine::ListenerToken revenue = events.revenuePaid.AddListener(&AdsMediation::ImpressionDataReadyEvent);
    unsubscribers.emplace_back([revenue] { engine::AdSdk::interstitial.revenuePaid.RemoveListener(revenue); });
    LoadInterstitialAds();
}

void AdsMediation::InitRewardedAd() {
    auto& events = engine::AdSdk::rewarded;
    unsubscribers.push_back(Subscribe(events.loaded, this, &AdsMediation::RewardedOnAdLoadedEvent));
    unsubscribers.push_back(Subscribe(events.loadFailed, this, &AdsMediation::RewardedOnAdLoadFailedEvent));
    unsubscribers.push_back(Subscribe(events.displayed, this, &AdsMediation::RewardedOnAdDisplayedEvent));
    unsubscribers.push_back(Subscribe(events.displayFailed, this, &AdsMediation::RewardedOnAdDisplayFailedEvent));
    unsubscribers.push_back(Subscribe(events.rewardReceived, this, &AdsMediation::RewardedOnAdRewardedEvent));
    unsubscribers.push_back(Subscribe(events.hidden, this, &AdsMediation::RewardedOnAdClosedEvent));
    // As for interstitials, the static revenue handler bypasses Subscribe but is removed with the
    // rest.
    const engine::ListenerToken revenue = events.revenuePaid.AddListener(&AdsMediation::ImpressionDataReadyEvent);
    unsubscribers.emplace_back([revenue] { engine::AdSdk::rewarded.revenuePaid.RemoveListener(revenue); });
    LoadRewardedAd();
}

void AdsMediation::LoadInterstitialAds() {
    // A request made before the SDK is ready is dropped, not queued; the completion handler makes
    // the first one.
    if (init) engine::AdSdk::LoadInterstitial(interstitialUnitID);
}

void AdsMediation::LoadRewardedAd() {
    if (init) engine::AdSdk::LoadRewardedAd(rewardedUnitID);
}

float AdsMediation::RetryDelay(int n) {
    // With n = 3 the delay is 5 * 8 = 40 seconds; n = 4 gives 80, cut to 60. Limiting the exponent
    // to 30 keeps the power bounded however long loads go on failing.
    const double delay = MinRetryDelay * std::pow(2.0, std::min(n, 30));
    return static_cast<float>(std::min<double>(delay, MaxRetryDelay));
}

engine::Routine AdsMediation::RetryInterstitialLoad() {
    // The count is read before it is raised, so the first failure waits RetryDelay(0), which is 5
    // seconds. It is raised before the wait, so the next failure already sees the new value.
    const int n = interstitialRetryAttempt;
    interstitialRetryAttempt = n + 1;
    co_await engine::RealSeconds(RetryDelay(n));
    LoadInterstitialAds();
}

engine::Routine AdsMediation::RetryRewardedLoad() {
    const int n = rewardedRetryAttempt;
    rewardedRetryAttempt = n + 1;
    co_await engine::RealSeconds(RetryDelay(n));
    LoadRewardedAd();
}

std::string AdsMediation::TimerResetLine(const std::string& value) {
    return "+++++++++++++++++++ Timer Reset " + value + " +++++++++++++++++++";
}

void AdsMediation::InterstitialOnAdLoadedEvent(const std::string&, const engine::AdInfo&) {
    // A successful load ends the run of failures, so the next failure starts again at the shortest
    // delay.
    interstitialRetryAttempt = 0;
}

void AdsMediation::InterstitialOnAdLoadFailedEvent(const std::string&, const engine::AdErrorInfo&) {
    StartCoroutine(RetryInterstitialLoad());
}

void AdsMediation::InterstitialOnAdDisplayedEvent(const std::string&, const engine::AdInfo&) {
    engine::Debug::Log(TimerResetLine(Show::Show_Ads ? "True" : "False"));
    AnalyticsEvents::AdShown("interstitial");
    // The callback is optional and may be empty.
    if (*OnInterstitial) (*OnInterstitial)();
    // Stored here and again on closing, so the time spent watching does not count towards the
    // interval: an ad shown at 100 s and closed at 130 s leaves 130.
    lastTimeShowAds = engine::Time::realtimeSinceStartup();
}

void AdsMediation::InterstitialOnAdDisplayFailedEvent(const std::string&, const engine::AdErrorInfo&,
                                                      const engine::AdInfo&) {
    // A replacement is requested at once; the retry delay applies to failed loads, not to failed
    // displays.
    LoadInterstitialAds();
}

void AdsMediation::InterstitialOnAdClosedEvent(const std::string&, const engine::AdInfo&) {
    engine::Debug::Log(TimerResetLine(FloatText(Show::TimerAds)));
    lastTimeShowAds = engine::Time::realtimeSinceStartup();
    LoadInterstitialAds();
}

void AdsMediation::RewardedOnAdLoadedEvent(const std::string&, const engine::AdInfo&) { rewardedRetryAttempt = 0; }

void AdsMediation::RewardedOnAdLoadFailedEvent(const std::string&, const engine::AdErrorInfo&) {
    StartCoroutine(RetryRewardedLoad());
}

void AdsMediation::RewardedOnAdDisplayedEvent(const std::string&, const engine::AdInfo&) {
    AnalyticsEvents::AdShown("rewarded");
}

void AdsMediation::RewardedOnAdDisplayFailedEvent(const std::string&, const engine::AdErrorInfo&,
                                                  const engine::AdInfo&) {
    LoadRewardedAd();
}

void AdsMediation::ResetAdBreak() {
    // The ad-break timer may not exist, in which case only the log line is written.
    if (TimerAds::Instance) TimerAds::Instance->ResetTimer();
    engine::Debug::Log("Timer Reset After Rewarded Ads");
}

void AdsMediation::RewardedOnAdRewardedEvent(const std::string&, const engine::AdReward&, const engine::AdInfo&) {
    ResetAdBreak();
    if (eventTrigger) {
        // The callback is moved out and the member cleared before the call. It therefore runs once
        // per request, and a callback that itself asks for another rewarded ad can store a new one
        // without it being wiped afterwards.
        const std::function<void()> trigger = std::move(eventTrigger);
        eventTrigger = nullptr;
        trigger();
    }
    LoadRewardedAd();
}

void AdsMediation::RewardedOnAdClosedEvent(const std::string&, const engine::AdInfo&) {
    // Closing restarts the ad break whether or not a reward was given. The callback is not run
    // here, since only the reward event may grant it.
    ResetAdBreak();
    LoadRewardedAd();
}

bool AdsMediation::ShowInterstital() {
    // When no ad is ready this only reports false; loading is left to the event handlers and the
    // retry routine.
    if (!init || !engine::AdSdk::IsInterstitialReady(interstitialUnitID)) return false;
    engine::AdSdk::ShowInterstitial(interstitialUnitID);
    return true;
}

bool AdsMediation::ShowRewardAd(std::function<void()> trigger, const std::string&) {
    if (!init) return false;
    if (!engine::AdSdk::IsRewardedAdReady(rewardedUnitID)) {
        // Asks for an ad so that a later attempt may succeed. The callback passed in is discarded,
        // and the caller learns of it through the false result.
        LoadRewardedAd();
        return false;
    }
    // Stored before the ad is shown, so that the reward handler finds it. It replaces a callback
    // left from an earlier ad.
    eventTrigger = std::move(trigger);
    engine::AdSdk::ShowRewardedAd(rewardedUnitID);
    return true;
}

void AdsMediation::ImpressionDataReadyEvent(const std::string&, const engine::AdInfo& impressionData) {
    // A report without data sends no event and writes no log line.
    if (impressionData.empty()) return;
    using Parameter = engine::AnalyticsParameter;
    // The platform name is the only class state read here; everything else comes from the report
    // itself. The currency is fixed, so the revenue is logged as US dollars.
    engine::Analytics::LogEvent(
        "ad_impression",
        {Parameter("ad_platform", *platformName), Parameter("ad_source", impressionData.networkName),
         Parameter("ad_unit_name", impressionData.adUnitIdentifier), Parameter("ad_format", impressionData.adFormat),
         Parameter("currency", "USD"), Parameter("value", impressionData.revenue)});
    engine::Debug::Log("Ad impression Logged ! " + impressionData.adFormat);
}

void AdsMediation::Describe(engine::TypeBuilder<AdsMediation>& t) {
    t.Method("Init", &AdsMediation::Init);
    t.Method("ShowBanner", &AdsMediation::ShowBanner);
}

ENGINE_REGISTER_TYPE(AdsMediation, engine::Behaviour);

}  // namespace game
