#pragma once

#include <functional>

#include "Core/Behaviour.h"
#include "Core/Ref.h"
#include "Core/Routine.h"
#include "Core/Statics.h"

namespace game {

class AdsMediation;
class ConsentManager;

// The one entry point for ads: runs the consent step and the SDK's start-up once per launch and
// offers the interstitial request behind the remote switch and the ad interval, a delayed one for
// the ad break, a rewarded one and the banner switch. The first facade lives for the run; a
// later copy destroys itself.
class AdsController : public engine::Behaviour {
public:
    static inline engine::Static<engine::Ref<AdsController>> Instance;

    engine::Ref<ConsentManager> consentManager;
    engine::Ref<AdsMediation> adsMediation;

    void ShowInterstitialAd();
    // The same request after `v` seconds of scaled time; replaces one still pending.
    void ShowInterstitialAdTimer(float v);
    void ShowRewardedInterstitialAd(std::function<void()> completeMethod);
    void _ShowBannerAds(bool show);

    void Awake() override;
    void Start() override;

    static void Describe(engine::TypeBuilder<AdsController>& t);

private:
    engine::Routine StartUp();
    engine::Routine ShowAdsAfter(float v);

    engine::RoutineHandle pendingRequest;
    bool duplicate = false;
};

}  // namespace game
