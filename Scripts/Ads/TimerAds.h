#pragma once

#include "Core/Behaviour.h"
#include "Core/Event.h"
#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "Core/Statics.h"
#include "Scenes/Scene.h"
#include "UI/Text.h"

namespace game {

// The periodic ad break of the night scenes, on the real-time clock: after each ad interval the
// panel covers the screen with "Please Wait..." for 3 s (asking for an interstitial 2 s in),
// then "Done!  Tap to Close." for 4 s, and the count starts again. Idle outside the ad-break
// scenes and while the remote ads switch is off. The first overlay lives for the run; a later
// copy destroys itself.
class TimerAds : public engine::Behaviour {
public:
    static inline engine::Static<engine::Ref<TimerAds>> Instance;

    engine::Ref<engine::GameObject> AdsBreak_Panel;
    engine::Ref<engine::GameObject> Spinner;
    engine::Ref<engine::GameObject> Tick;
    engine::Ref<engine::Text> Ads_Status;
    bool ShowAdBreak = true;

    void CloseAdsBreak();
    void ResetTimer();
    // For the rewarded request: ends a break, leaving ShowAdBreak as it is.
    void Close();
    static void EnableAdsTimer();
    static void DisableAdsTimer();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<TimerAds>& t);

private:
    void OnSceneLoaded(engine::Scene scene);
    void OnInterstitialDisplayed();
    void BeginPleaseWait(float now);
    void BeginTapToClose(float now);
    void HidePanel();
    void SetPanelInteractable(bool on);
    void SetStatus(const char* text);

    bool _wait = false;
    bool _tapToClose = false;
    float _timer = 0.0f;
    bool duplicate = false;
    engine::ListenerToken sceneLoadedToken;
};

}  // namespace game
