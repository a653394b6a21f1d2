/*
 * Decides when an ad may be requested and hands the request to the AdsMediation on the same
 * object. After a short wait, start-up leads to Init, directly or through the consent screen.
 * Interstitials must pass the Show_Ads switch and the interval since lastTimeShowAds, a clock
 * shared with AdsMediation; a rewarded request restarts that clock itself.
 */
#include "Scripts/Ads/AdsController.h"

#include "Ads/AdSdk.h"
#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Core/Types.h"
#include "Scenes/SceneManager.h"
#include "Scripts/Ads/AdsMediation.h"
#include "Scripts/Ads/ConsentManager.h"
#include "Scripts/Ads/Show.h"
#include "Scripts/Ads/TimerAds.h"
#include "Time/Time.h"

namespace game {

void AdsController::Awake() {
    if (Instance && Instance.TryGet() != this) {
        // Start reads this flag, so a copy never begins the start-up.
        duplicate = true;
        engine::Object::Destroy(&gameObject());
        return;
    }
    Instance = this;
    adsMediation = gameObject().GetComponent<AdsMediation>();
    engine::DontDestroyOnLoad(&transform().root().gameObject());
}

void AdsController::Start() {
    if (!duplicate) StartCoroutine(StartUp());
}

engine::Routine AdsController::StartUp() {
    co_await engine::Seconds(0.1);
    engine::AdSdk::SetHasUserConsent(true);
    if (!adsMediation) co_return;
    if (consentManager && consentManager->enabled()) {
        // Init waits for the screen's callback. The callback holds the mediation reference and
        // checks it, as the object may be gone by then.
        consentManager->ShowConsentScreen([mediation = adsMediation] {
            if (mediation) mediation->Init();
        });
        co_return;
    }
    adsMediation->Init();
}

void AdsController::ShowInterstitialAd() {
    if (!Show::Show_Ads) return;
    const float now = engine::Time::realtimeSinceStartup();
    // Strictly later: with the last ad at 100 s and an interval of 30, a request at 130 is refused
    // and one at 131 passes. The clock isn't moved here, so a request that shows nothing doesn't
    // use up the interval.
    if (!(now > AdsMediation::lastTimeShowAds + Show::TimerAds)) return;
    engine::Debug::Log("+++++++++ show ads +++++++++");
    if (adsMediation) adsMediation->ShowInterstital();
}

void AdsController::ShowInterstitialAdTimer(float v) {
    if (pendingRequest) StopCoroutine(pendingRequest);
    pendingRequest = StartCoroutine(ShowAdsAfter(v));
}

engine::Routine AdsController::ShowAdsAfter(float v) {
    co_await engine::Seconds(v);
    // Cleared first, so that a later timer call doesn't try to stop a routine that has already
    // done its waiting.
    pendingRequest = {};
    ShowInterstitialAd();
}

void AdsController::ShowRewardedInterstitialAd(std::function<void()> completeMethod) {
    engine::Debug::Log("+++++++++ Rewarded ads +++++++++");
    AdsMediation::lastTimeShowAds = engine::Time::realtimeSinceStartup();
    if (TimerAds::Instance) TimerAds::Instance->Close();
    if (!adsMediation) {
        if (completeMethod) completeMethod();
        return;
    }
    // Copied before the move below empties the original. ShowRewardAd keeps the callback only when
    // it returns true, so the copy runs just when the other one won't.
    const std::function<void()> fallback = completeMethod;
    if (!adsMediation->ShowRewardAd(std::move(completeMethod), "RewardedAd") && fallback) fallback();
}

void AdsController::_ShowBannerAds(bool show) {
    (void)show;
    (void)static_cast<bool>(adsMediation);
}

void AdsController::Describe(engine::TypeBuilder<AdsController>& t) {
    t.Field("consentManager", &AdsController::consentManager);
    t.Method("ShowInterstitialAd", &AdsController::ShowInterstitialAd);
    t.Method("ShowInterstitialAdTimer", &AdsController::ShowInterstitialAdTimer);
    t.Method("_ShowBannerAds", &AdsController::_ShowBannerAds);
}

ENGINE_REGISTER_TYPE(AdsController, engine::Behaviour);

}  // namespace game
