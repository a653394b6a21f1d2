#include <gtest/gtest.h>

#include "AdsTest.h"
#include "Scenes/SceneManager.h"
#include "Scripts/Ads/AdsController.h"
#include "Scripts/Ads/AdsMediation.h"
#include "Scripts/Ads/Show.h"
#include "Scripts/Ads/TimerAds.h"
#include "Scripts/Core/LoadingScene.h"
#include "UI/CanvasGroup.h"

namespace game {
namespace {

class TimerAdsTest : public AdsTest {
protected:
    TimerAds* overlay = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* spinner = nullptr;
    engine::GameObject* tick = nullptr;
    engine::Text* status = nullptr;

    // The loader, the facade with its wrapper, and the overlay with its panel, as they stay for
    // the run; the overlay starts switched off, as the persistent one does.
    void MakeOverlay(bool withFacade = true) {
        Make<LoadingScene>("Loader");
        if (withFacade) {
            engine::GameObject* ads = engine::GameObject::Create("ADS");
            ads->AddComponent<AdsMediation>();
            ads->AddComponent<AdsController>();
        }
        engine::GameObject* root = engine::GameObject::Create("AdBreak");
        overlay = root->AddComponent<TimerAds>();
        // Cleared before the first frame, so a break can open only after a scene load has switched
        // breaks on.
        overlay->ShowAdBreak = false;
        panel = engine::GameObject::Create("Panel", &root->transform());
        panel->AddComponent<engine::CanvasGroup>();
        panel->SetActive(false);
        spinner = engine::GameObject::Create("Spinner", &panel->transform());
        tick = engine::GameObject::Create("Tick", &panel->transform());
        status = engine::GameObject::Create("Status", &panel->transform())->AddComponent<engine::Text>();
        overlay->AdsBreak_Panel = panel;
        overlay->Spinner = spinner;
        overlay->Tick = tick;
        overlay->Ads_Status = status;
        // One frame with the fields already wired, so the overlay starts with its panel, spinner,
        // tick and text in place.
        Step();
    }
    // Steps to the first frame after the real-time second `at`.
    static void StepPast(double at) {
        while (engine::Time::realtimeAsDouble() <= at) Step();
    }
    // Needs MakeOverlay first, which creates the panel and puts the CanvasGroup on it.
    bool Interactable() const { return panel->GetComponent<engine::CanvasGroup>()->interactable; }
};

TEST_F(TimerAdsTest, ABreakEveryIntervalAsksForAnInterstitialAndClosesItselfOnRealTime) {
    MakeOverlay();
    // Longer than two intervals with no scene loaded yet. The checks below show that this time
    // doesn't count towards the first break.
    StepSeconds(70);
    engine::SceneManager::LoadScene("FirstNight");
    Step();
    // Later deadlines are measured from this one moment, so the overshoot of single steps doesn't
    // add up.
    const double loaded = engine::Time::realtimeAsDouble();
    EXPECT_TRUE(Logged("SCENE BUILD INDEX !! 3"));
    EXPECT_TRUE(Logged("Enabled Timer"));
    // 29.9 and 30.05 bracket the 30 s interval: still closed just before it, open just after.
    StepPast(loaded + 29.9);
    EXPECT_FALSE(panel->activeSelf());
    StepPast(loaded + 30.05);
    ASSERT_TRUE(panel->activeSelf());
    EXPECT_TRUE(spinner->activeSelf());
    EXPECT_FALSE(tick->activeSelf());
    EXPECT_EQ(status->text, "Please Wait...");
    EXPECT_FALSE(Interactable());
    // Opening the panel doesn't ask for the ad yet; the request follows about 2 s later, while the
    // spinner is still up.
    EXPECT_FALSE(Logged("+++++++++ show ads +++++++++"));
    StepSeconds(2.05);
    EXPECT_TRUE(Logged("+++++++++ show ads +++++++++"));
    // The break opened at about 30 s, so 33.1 lies just past its 3 s waiting phase; only now can
    // the player close it.
    StepPast(loaded + 33.1);
    EXPECT_EQ(status->text, "Done!  Tap to Close.");
    EXPECT_TRUE(tick->activeSelf());
    EXPECT_FALSE(spinner->activeSelf());
    EXPECT_TRUE(Interactable());
    // Untouched, the panel closes about 7 s after opening: 3 s of waiting, then 4 s of the closing
    // message.
    StepPast(loaded + 37.15);
    EXPECT_FALSE(panel->activeSelf());
    // The interstitial shown in the break changed nothing; the next break opens an interval
    // after the close.
    StepPast(loaded + 67.0);
    EXPECT_FALSE(panel->activeSelf());
    // The close came shortly after 37 s and 30 s more gives a little over 67, hence closed at 67.0
    // and open by 67.3.
    StepPast(loaded + 67.3);
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(TimerAdsTest, TheBreakComesAtTheIntervalTheRemoteConfigurationSet) {
    Show::TimerAds = 45.0f;
    MakeOverlay();
    engine::SceneManager::LoadScene("FirstNight");
    Step();
    const double loaded = engine::Time::realtimeAsDouble();
    StepPast(loaded + 44.9);
    EXPECT_FALSE(panel->activeSelf());
    StepPast(loaded + 45.05);
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(TimerAdsTest, WhilePausedThePhasesGoOnAndTheRequestWaitsForTheGameToResume) {
    MakeOverlay();
    engine::SceneManager::LoadScene("SecondNight");
    Step();
    StepSeconds(30.1);
    ASSERT_TRUE(panel->activeSelf());
    // Stopped just after the panel opened, so nearly the whole 2 s wait of the request is still to
    // come.
    engine::Time::SetTimeScale(0.0f);
    StepSeconds(8);
    EXPECT_FALSE(panel->activeSelf()) << "the break ran its 7 s on real time";
    EXPECT_FALSE(Logged("+++++++++ show ads +++++++++"));
    engine::Time::SetTimeScale(1.0f);
    // 2.1 s of scaled time covers that wait. The request is made although its panel has already
    // closed.
    StepSeconds(2.1);
    EXPECT_TRUE(Logged("+++++++++ show ads +++++++++"));
}

TEST_F(TimerAdsTest, TheMenuDuringABreakHidesItAndSwitchesBreaksOff) {
    MakeOverlay(false);
    engine::SceneManager::LoadScene("ThirdMIDNight");
    Step();
    StepSeconds(30.1);
    ASSERT_TRUE(panel->activeSelf());
    overlay->CloseAdsBreak();
    EXPECT_FALSE(panel->activeSelf()) << "a tap closes the break";
    // The interval counts from the tap, not from when the break would have ended by itself;
    // otherwise 30.1 s would be too short.
    StepSeconds(30.1);
    ASSERT_TRUE(panel->activeSelf()) << "without a facade the break still runs";
    engine::SceneManager::LoadScene("MainMenu");
    Step();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(overlay->ShowAdBreak);
    // Enough for two more breaks if they were still on: 30 s, a 7 s break and another 30 s make
    // 67.
    StepSeconds(80);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(TimerAdsTest, AnInterstitialShownWhileCountingRestartsTheCountAndAdsOffTakesEffectAtTheClose) {
    MakeOverlay();
    engine::SceneManager::LoadScene("FourthNight");
    Step();
    StepSeconds(20);
    (*AdsMediation::OnInterstitial)();
    // 40 s since the load but only 20 since the interstitial, so no break yet; the next 10.1 s
    // bring the count to 30.1.
    StepSeconds(20);
    EXPECT_FALSE(panel->activeSelf());
    StepSeconds(10.1);
    ASSERT_TRUE(panel->activeSelf());
    Show::Show_Ads = false;
    // Switching ads off doesn't cut the open break short. It runs its 7 s, and ShowAdBreak is
    // cleared when it closes.
    StepSeconds(7.1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(overlay->ShowAdBreak);
    StepSeconds(60);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(TimerAdsTest, OutsideTheAdBreakScenesAndWithoutALoaderNoBreakOpens) {
    MakeOverlay();
    for (const char* scene : {"NightMare2", "FifthNight", "JumpScare"}) {
        engine::SceneManager::LoadScene(scene);
        Step();
        // 40 s is past the 30 s interval, so a break would show here if the scene allowed one.
        StepSeconds(40);
        EXPECT_FALSE(panel->activeSelf()) << scene;
    }
    engine::Object::Destroy(&LoadingScene::Instance->gameObject());
    // Lets the destruction finish before the next load, so the overlay finds no loader when
    // FirstNight arrives. The same scene does open breaks when a loader is there.
    Step();
    engine::SceneManager::LoadScene("FirstNight");
    Step();
    StepSeconds(40);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(overlay->ShowAdBreak);
}

TEST_F(TimerAdsTest, ASecondOverlayDestroysItself) {
    MakeOverlay();
    engine::GameObject* copy = engine::GameObject::Create("AdBreak 2");
    copy->AddComponent<TimerAds>();
    // Gives the copy a frame to remove its whole object, after which the lookup by name finds
    // nothing.
    Step();
    EXPECT_EQ(engine::GameObject::Find("AdBreak 2"), nullptr);
    EXPECT_EQ(TimerAds::Instance.TryGet(), overlay);
}

}  // namespace
}  // namespace game
