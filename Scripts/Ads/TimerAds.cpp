/*
 * Runs the ad break as a small state machine driven by Update. _wait and _tapToClose tell the
 * phase, with both false while counting, and _timer holds the moment at which the present phase
 * ends. Scene loads arm or disarm it through ShowAdBreak, and the mediation's interstitial
 * callback restarts the count. Closing a break brings all of this back to the counting phase.
 */
#include "Scripts/Ads/TimerAds.h"

#include "Core/Log.h"
#include "Core/Types.h"
#include "Scenes/SceneManager.h"
#include "Scripts/Ads/AdsController.h"
#include "Scripts/Ads/AdsMediation.h"
#include "Scripts/Ads/Show.h"
#include "Scripts/Core/LoadingScene.h"
#include "Scripts/Core/ScenePart.h"
#include "Time/Time.h"
#include "UI/CanvasGroup.h"

namespace game {
namespace {

constexpr float kPleaseWaitSeconds = 3.0f;
constexpr float kTapToCloseSeconds = 4.0f;
constexpr float kInterstitialDelay = 2.0f;

}  // namespace

void TimerAds::Awake() {
    if (Instance && Instance.TryGet() != this) {
        // Keeps Update idle on a copy, should it still run before the destruction takes effect.
        duplicate = true;
        engine::Object::Destroy(&gameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(&transform().root().gameObject());
    sceneLoadedToken = engine::SceneManager::sceneLoaded.AddListener(
        [self = engine::Ref<TimerAds>(this)](engine::Scene scene, engine::LoadSceneMode) {
            if (self) self->OnSceneLoaded(scene);
        });
    AdsMediation::OnInterstitial = [self = engine::Ref<TimerAds>(this)] {
        if (self) self->OnInterstitialDisplayed();
    };
}

void TimerAds::OnDestroy() {
    // A copy returned from Awake before registering, so it has no listener to remove.
    if (Instance.TryGet() == this) engine::SceneManager::sceneLoaded.RemoveListener(sceneLoadedToken);
}

void TimerAds::OnSceneLoaded(engine::Scene scene) {
    if (LoadingScene::Instance && LoadingScene::Instance->IsAdBreakScene(scene.name())) {
        engine::Debug::Log("SCENE BUILD INDEX !! " + std::to_string(scene.buildIndex()));
        EnableAdsTimer();
        return;
    }
    DisableAdsTimer();
}

void TimerAds::EnableAdsTimer() {
    if (Instance) Instance->CloseAdsBreak();
    engine::Debug::Log("Enabled Timer");
}

void TimerAds::DisableAdsTimer() {
    if (!Instance) return;
    Instance->CloseAdsBreak();
    // Must follow CloseAdsBreak, which sets ShowAdBreak from the remote switch and would otherwise
    // arm the timer again.
    Instance->ShowAdBreak = false;
}

void TimerAds::CloseAdsBreak() {
    HidePanel();
    _wait = false;
    _tapToClose = false;
    ResetTimer();
    // The remote switch is copied here, not read in Update, so a change of it takes effect the
    // next time this runs.
    ShowAdBreak = Show::Show_Ads;
}

void TimerAds::Close() {
    engine::Debug::Log("Ad break closed");
    HidePanel();
    _wait = false;
    _tapToClose = false;
    ResetTimer();
}

void TimerAds::ResetTimer() { _timer = engine::Time::realtimeSinceStartup() + Show::TimerAds; }

void TimerAds::OnInterstitialDisplayed() {
    // During a break _timer marks the end of a phase; resetting it then would hold the panel for a
    // whole ad interval instead of 3 or 4 s.
    if (!_wait && !_tapToClose) ResetTimer();
}

void TimerAds::Update() {
    if (duplicate || !ShowAdBreak) return;
    const float now = engine::Time::realtimeSinceStartup();
    // With an interval of 30 and a reset at 100, the wait phase begins once the clock passes 130,
    // the tap phase after 133 and the next count after 137. Each phase is timed from the frame
    // that starts it, so late frames push the later ones back.
    if (!(now > _timer)) return;
    if (_tapToClose) {
        CloseAdsBreak();
    } else if (_wait) {
        BeginTapToClose(now);
    } else {
        BeginPleaseWait(now);
    }
}

void TimerAds::BeginPleaseWait(float now) {
    _wait = true;
    _timer = now + kPleaseWaitSeconds;
    // Blocks the panel's controls until the tap phase, so the break cannot be tapped away while
    // the interstitial is being requested.
    SetPanelInteractable(false);
    ScenePart::SetActive(AdsBreak_Panel, true);
    ScenePart::SetActive(Spinner, true);
    ScenePart::SetActive(Tick, false);
    SetStatus("Please Wait...");
    // The 2 s delay is shorter than the 3 s wait phase, so the request falls while the panel still
    // says to wait.
    if (AdsController::Instance) AdsController::Instance->ShowInterstitialAdTimer(kInterstitialDelay);
}

void TimerAds::BeginTapToClose(float now) {
    _wait = false;
    _tapToClose = true;
    _timer = now + kTapToCloseSeconds;
    SetPanelInteractable(true);
    ScenePart::SetActive(Spinner, false);
    ScenePart::SetActive(Tick, true);
    SetStatus("Done!  Tap to Close.");
}

void TimerAds::HidePanel() { ScenePart::SetActive(AdsBreak_Panel, false); }

void TimerAds::SetPanelInteractable(bool on) {
    if (!AdsBreak_Panel) return;
    if (auto* group = AdsBreak_Panel->GetComponent<engine::CanvasGroup>()) group->interactable = on;
}

void TimerAds::SetStatus(const char* text) {
    if (Ads_Status) Ads_Status->text = text;
}

void TimerAds::Describe(engine::TypeBuilder<TimerAds>& t) {
    t.Field("AdsBreak_Panel", &TimerAds::AdsBreak_Panel);
    t.Field("Spinner", &TimerAds::Spinner);
    t.Field("Tick", &TimerAds::Tick);
    t.Field("Ads_Status", &TimerAds::Ads_Status);
    t.Field("ShowAdBreak", &TimerAds::ShowAdBreak);
    t.Method("CloseAdsBreak", &TimerAds::CloseAdsBreak);
    t.Method("ResetTimer", &TimerAds::ResetTimer);
}

ENGINE_REGISTER_TYPE(TimerAds, engine::Behaviour);

}  // namespace game
