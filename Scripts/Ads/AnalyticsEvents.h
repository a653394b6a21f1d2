#pragma once

#include <memory>
#include <string>

#include "Analytics/AnalyticsApp.h"
#include "Core/Behaviour.h"
#include "Core/Statics.h"

namespace game {

// The game's analytics events. Nothing is sent before the SDK's readiness check has succeeded;
// a session runs from the application's resume to its pause and reports its length and its ads.
class AnalyticsEvents : public engine::Behaviour {
public:
    enum class VIPPaywallOpenSource {
        remove_ads_button = 0,
        max_records_reached = 1,
        selection_menu = 2,
        vip_trial_record_button = 3,
        vip_trial_get_vip_button = 4,
    };

    static inline engine::Static<float> sessionStart{0.0f};
    static inline engine::Static<int> interstitialCount{0};
    static inline engine::Static<int> rewardedCount{0};
    // Written once, by the readiness check's continuation on a worker thread.
    static inline engine::Static<std::shared_ptr<engine::AnalyticsApp>> analyticsApp{nullptr};

    static void AdShown(const std::string& adType);
    static void PaywallVIPOpened(const std::string& source);
    static void VIPPurchaseSuccess();
    static void VIPTrialConverted();
    static void VIPTrialStarted();
    static void RewardedComplete(const std::string& rewardType);
    static void ModUnlocked(const std::string& modID, int totalModsUnlocked, bool runtimeVIP);
    static void LevelStarted(const std::string& level);
    static void LevelEnded(const std::string& level, float timePlayed);

    // Whole seconds, halves to the even number.
    static int RoundHalfToEven(float seconds);

    void Awake() override;
    void OnApplicationPause(bool paused) override;

    static void Describe(engine::TypeBuilder<AnalyticsEvents>& t);

private:
    static bool Ready() { return *analyticsApp != nullptr; }
    static void StartSession();
    static void EndSession();
};

}  // namespace game
