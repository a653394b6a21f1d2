#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Ads/AdErrorInfo.h"
#include "Ads/AdInfo.h"
#include "Ads/AdReward.h"
#include "Ads/AdSdkConfiguration.h"
#include "Core/Behaviour.h"
#include "Core/Event.h"
#include "Core/Routine.h"
#include "Core/Statics.h"

namespace game {

// The game's only contact with the ad-mediation SDK: starts it once, keeps one interstitial and
// one rewarded ad loaded (failed loads retried after 5, 10, 20, 40, then every 60 real seconds),
// keeps the time of the last ad, and reports shown ads and their revenue to the analytics.
class AdsMediation : public engine::Behaviour {
public:
    static constexpr float MinRetryDelay = 5.0f;
    static constexpr float MaxRetryDelay = 60.0f;

    // Called every time an interstitial is displayed; set by the ad break.
    static inline engine::Static<std::function<void()>> OnInterstitial{nullptr};
    static inline engine::Static<std::function<void()>> onBannerLoaded{nullptr};
    // The last ad on the real-time clock; 0 at launch.
    static inline engine::Static<float> lastTimeShowAds{0.0f};

    std::function<void()> eventTrigger;
    bool init = false;
    bool initializing = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;

    void Init();
    bool ShowInterstital();
    bool ShowRewardAd(std::function<void()> trigger, const std::string& idplace);
    void ShowBanner(bool state) { (void)state; }
    void InitInterstitialAds();
    void InitRewardedAd();
    void LoadInterstitialAds();
    void LoadRewardedAd();
    // Revenue of both units; runs on the SDK's worker thread, so it touches no game state.
    static void ImpressionDataReadyEvent(const std::string& adUnitId, const engine::AdInfo& impressionData);

    // The retry delay after n failed loads: 5 s doubled n times, at most 60 s.
    static float RetryDelay(int n);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<AdsMediation>& t);

private:
    void SdkInitializationCompletedEvent(const engine::AdSdkConfiguration& configuration);
    void InterstitialOnAdLoadedEvent(const std::string& unit, const engine::AdInfo& info);
    void InterstitialOnAdLoadFailedEvent(const std::string& unit, const engine::AdErrorInfo& error);
    void InterstitialOnAdDisplayedEvent(const std::string& unit, const engine::AdInfo& info);
    void InterstitialOnAdDisplayFailedEvent(const std::string& unit, const engine::AdErrorInfo& error,
                                            const engine::AdInfo& info);
    void InterstitialOnAdClosedEvent(const std::string& unit, const engine::AdInfo& info);
    void RewardedOnAdLoadedEvent(const std::string& unit, const engine::AdInfo& info);
    void RewardedOnAdLoadFailedEvent(const std::string& unit, const engine::AdErrorInfo& error);
    void RewardedOnAdDisplayedEvent(const std::string& unit, const engine::AdInfo& info);
    void RewardedOnAdDisplayFailedEvent(const std::string& unit, const engine::AdErrorInfo& error,
                                        const engine::AdInfo& info);
    void RewardedOnAdRewardedEvent(const std::string& unit, const engine::AdReward& reward, const engine::AdInfo& info);
    void RewardedOnAdClosedEvent(const std::string& unit, const engine::AdInfo& info);
    void ResetAdBreak();
    engine::Routine RetryInterstitialLoad();
    engine::Routine RetryRewardedLoad();
    void RemoveListeners();
    static std::string TimerResetLine(const std::string& value);

    // Read on the revenue worker too; written before the SDK starts.
    static inline engine::Static<std::string> platformName{""};

    std::string interstitialUnitID;
    std::string rewardedUnitID;
    std::string bannerUnitID;
    engine::ListenerToken initializedToken;
    // Every unit notification subscribed, for the removal when the wrapper goes.
    std::vector<std::function<void()>> unsubscribers;
};

}  // namespace game
