/*
 * Drives the ad facade and the mediation behind it through whole ad lives, from load and show to
 * close and reload, on a clock the tests step by hand. Scripted outcomes decide what the SDK's
 * coming loads give, so a script for the first load has to be set before the components are made.
 * Results are read back from captured log lines, analytics events and the mediation's own fields.
 * The time of the last ad and the switches in Show are static state that the gate for
 * interstitials depends on.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "Ads/AdSdk.h"
#include "AdsTest.h"
#include "Analytics/Analytics.h"
#include "Scripts/Ads/AdsController.h"
#include "Scripts/Ads/AdsMediation.h"
#include "Scripts/Ads/AnalyticsEvents.h"
#include "Scripts/Ads/Show.h"

namespace game {
namespace {

// Scripts and readiness checks are keyed by these unit ids, so they must match the ids the
// mediation loads.
const std::string kInterstitial = "00000000000000aa";
const std::string kRewarded = "00000000000000bb";

class AdsFacadeTest : public AdsTest {
protected:
    // Both pointers are null until MakeAds has run.
    AdsController* facade = nullptr;
    AdsMediation* mediation = nullptr;

    // The facade and its wrapper without a consent manager: the SDK starts 0.1 s in.
    void MakeAds() {
        engine::GameObject* ads = engine::GameObject::Create("ADS");
        ads->AddComponent<AnalyticsEvents>();
        mediation = ads->AddComponent<AdsMediation>();
        facade = ads->AddComponent<AdsController>();
    }
    void StartAds() {
        MakeAds();
        // Adds up the start delay, the SDK's startup and one load, with 0.2 s to spare, so the
        // wait follows the settings when they change.
        StepSeconds(0.1 + engine::AdSdk::settings().startupSeconds + engine::AdSdk::settings().loadSeconds + 0.2);
        ASSERT_TRUE(mediation->init);
        ASSERT_TRUE(engine::AdSdk::IsInterstitialReady(kInterstitial));
    }
    // Counts interstitials that came on screen: the close and the rewarded ads log other texts, so
    // they do not add to it.
    static size_t Displayed() { return CountLogged("Timer Reset True"); }
};

TEST_F(AdsFacadeTest, TheInterstitialGateNeedsAdsOnAndMoreThanTheIntervalSinceTheLastAd) {
    StartAds();
    // Right after launch the last ad counts as second 0: 30 s must pass first.
    facade->ShowInterstitialAd();
    StepSeconds(0.5);
    EXPECT_FALSE(Logged("+++++++++ show ads +++++++++"));
    StepSeconds(30);
    Show::Show_Ads = false;
    facade->ShowInterstitialAd();
    StepSeconds(0.5);
    EXPECT_FALSE(Logged("+++++++++ show ads +++++++++"));
    Show::Show_Ads = true;
    facade->ShowInterstitialAd();
    StepSeconds(0.5);
    // Exactly one: the two refused requests were dropped, not kept for later.
    EXPECT_EQ(CountLogged("+++++++++ show ads +++++++++"), 1u);
    EXPECT_EQ(Displayed(), 1u);
    EXPECT_TRUE(Logged("EV: ad_interstitial_shown"));
    // Stamped at display and again at hide: the interval counts from the close.
    StepSeconds(engine::AdSdk::settings().displaySeconds + 0.5);
    EXPECT_TRUE(Logged("+++++++++++++++++++ Timer Reset 30 +++++++++++++++++++"));
    const float closedAt = AdsMediation::lastTimeShowAds;
    // The show began after second 30, so a stamp taken at the close lies more than the display
    // time beyond that.
    EXPECT_GT(closedAt, 30.0f + float(engine::AdSdk::settings().displaySeconds));
    StepSeconds(29);
    facade->ShowInterstitialAd();
    StepSeconds(0.5);
    EXPECT_EQ(Displayed(), 1u);
    // The refused request came about 30 s after the close, which is not yet more than the
    // interval; the next follows 1.5 s later and passes.
    StepSeconds(1);
    facade->ShowInterstitialAd();
    StepSeconds(0.5);
    EXPECT_EQ(Displayed(), 2u);
}

TEST_F(AdsFacadeTest, TheGateWaitsTheIntervalTheRemoteConfigurationSet) {
    Show::TimerAds = 45.0f;
    StartAds();
    // Brings the clock to second 40 however long the start took. The usual 30 s would already let
    // this request through, so the refusal shows that the 45 s count.
    StepSeconds(40.0 - engine::Time::realtimeAsDouble());
    facade->ShowInterstitialAd();
    StepSeconds(0.5);
    EXPECT_EQ(Displayed(), 0u) << "40 s after the launch";
    StepSeconds(5.5);
    facade->ShowInterstitialAd();
    StepSeconds(0.5);
    EXPECT_EQ(Displayed(), 1u) << "46 s after the launch";
}

TEST_F(AdsFacadeTest, ARequestWithNoAdLoadedStampsNothingSoTheNextOneTriesAgain) {
    // Loads fail at about 1.4 s, 7.4 s and 18.4 s; the fourth, at about 39.4 s, fills.
    engine::AdSdk::Script(kInterstitial, std::vector<engine::AdOutcome>(3, engine::AdOutcome::NoFill));
    MakeAds();
    // Second 31 is past the interval but before the fourth load. Each gap between loads is the
    // retry delay plus about 1 s of loading: 1.4 + 5 + 1 = 7.4, then 7.4 + 10 + 1 = 18.4.
    StepSeconds(31);
    ASSERT_FALSE(engine::AdSdk::IsInterstitialReady(kInterstitial));
    facade->ShowInterstitialAd();
    EXPECT_TRUE(Logged("+++++++++ show ads +++++++++"));
    EXPECT_FLOAT_EQ(float(AdsMediation::lastTimeShowAds), 0.0f);
    // At second 41 the fourth load has filled. Had the empty request stamped second 31, the gate
    // would refuse this one.
    StepSeconds(10);
    facade->ShowInterstitialAd();
    StepSeconds(0.5);
    EXPECT_EQ(Displayed(), 1u);
}

TEST_F(AdsFacadeTest, DelayedRequestsWaitScaledTimeAndALaterOneReplacesAPendingOne) {
    StartAds();
    StepSeconds(30);
    facade->ShowInterstitialAdTimer(2);
    StepSeconds(1);
    // Moves the due time from second 2 to second 3 after the first request. The check at 2.5 would
    // catch the first one still running, and the last 0.5 s pass after the pause.
    facade->ShowInterstitialAdTimer(2);
    StepSeconds(1.5);
    EXPECT_FALSE(Logged("+++++++++ show ads +++++++++"));
    engine::Time::SetTimeScale(0.0f);
    StepSeconds(5);
    EXPECT_FALSE(Logged("+++++++++ show ads +++++++++")) << "paused, the delay stands still";
    engine::Time::SetTimeScale(1.0f);
    StepSeconds(1);
    EXPECT_EQ(CountLogged("+++++++++ show ads +++++++++"), 1u);
}

TEST_F(AdsFacadeTest, FailedLoadsRetryWithABackOffOnRealTimeAndEachUnitCountsOnItsOwn) {
    // With loads that take no time, the gaps between failures are the retry delays alone.
    engine::AdSdk::settings().loadSeconds = 0.0;
    using engine::AdOutcome;
    engine::AdSdk::Script(kInterstitial, std::vector<AdOutcome>(6, AdOutcome::NoFill));
    // Fewer failures than the interstitial has: a counter shared by both units would make the
    // interstitial's delays jump ahead.
    engine::AdSdk::Script(kRewarded, {AdOutcome::NoFill, AdOutcome::NoFill, AdOutcome::NoFill});
    std::vector<double> failures;
    engine::AdSdk::interstitial.loadFailed.AddListener(
        [&](const std::string&, const engine::AdErrorInfo&) { failures.push_back(engine::Time::realtimeAsDouble()); });
    MakeAds();
    // The back-off ignores the time scale.
    engine::Time::SetTimeScale(0.0f);
    StepSeconds(1);
    engine::Time::SetTimeScale(1.0f);
    // The six delays before the seventh load add up to 5 + 10 + 20 + 40 + 60 + 60 = 195 s, so 250
    // s cover them.
    StepSeconds(250);
    ASSERT_EQ(failures.size(), 6u);
    const double expected[] = {5, 10, 20, 40, 60};
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(failures[i + 1] - failures[i], expected[i], 0.05) << i;
    EXPECT_EQ(mediation->interstitialRetryAttempt, 0) << "the seventh load filled";
    EXPECT_EQ(mediation->rewardedRetryAttempt, 0);
    // A success resets the count: the next failure waits 5 s again.
    engine::AdSdk::Script(kInterstitial, {AdOutcome::NoFill});
    failures.clear();
    StepSeconds(31);
    // Showing uses up the loaded ad, and the reload that follows takes the scripted failure.
    facade->ShowInterstitialAd();
    StepSeconds(engine::AdSdk::settings().displaySeconds + 0.5);
    ASSERT_EQ(failures.size(), 1u);
    while (engine::Time::realtimeAsDouble() < failures[0] + 4.9) Step();
    EXPECT_EQ(mediation->interstitialRetryAttempt, 1);
    // Crosses the 5 s mark, from 4.9 to 5.1 s after the failure: the retry runs, fills and clears
    // the count.
    StepSeconds(0.2);
    EXPECT_EQ(mediation->interstitialRetryAttempt, 0);
    EXPECT_TRUE(engine::AdSdk::IsInterstitialReady(kInterstitial));
}

TEST_F(AdsFacadeTest, RetryDelaysDoubleFromFiveSecondsUpToAMinute) {
    const float expected[] = {5, 10, 20, 40, 60, 60, 60};
    for (int n = 0; n < 7; ++n) EXPECT_FLOAT_EQ(AdsMediation::RetryDelay(n), expected[n]) << n;
    // Doubling 5000 times is far beyond what a float or a double can hold, and the cap must still
    // hold there.
    EXPECT_FLOAT_EQ(AdsMediation::RetryDelay(5000), 60.0f);
}

TEST_F(AdsFacadeTest, RevenueIsReportedFromTheWorkerThreadAsAnImpressionEvent) {
    std::thread::id revenueThread;
    engine::AdSdk::interstitial.revenuePaid.AddListener(
        [&](const std::string&, const engine::AdInfo&) { revenueThread = std::this_thread::get_id(); });
    StartAds();
    StepSeconds(30);
    facade->ShowInterstitialAd();
    StepSeconds(0.5);
    // A default id stands for no thread, so this proves the listener ran at all before the next
    // line compares threads.
    EXPECT_NE(revenueThread, std::thread::id());
    EXPECT_NE(revenueThread, std::this_thread::get_id());
    // A local copy, which must outlive the iterator found in it.
    const auto events = engine::Analytics::Logged();
    const auto impression =
        std::find_if(events.begin(), events.end(), [](const auto& e) { return e.name == "ad_impression"; });
    ASSERT_NE(impression, events.end());
    std::vector<std::string> names;
    for (const auto& p : impression->parameters) names.push_back(p.name());
    EXPECT_EQ(names,
              (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "currency", "value"}));
    EXPECT_EQ(std::get<std::string>(impression->Find("ad_platform")->value()), "LANTERN");
    EXPECT_EQ(std::get<std::string>(impression->Find("ad_unit_name")->value()), kInterstitial);
    EXPECT_EQ(std::get<std::string>(impression->Find("ad_format")->value()), "INTERSTITIAL");
    // std::get throws when the parameter holds another type, so the value has to be logged as a
    // double, not as text.
    EXPECT_DOUBLE_EQ(std::get<double>(impression->Find("value")->value()), engine::AdSdk::settings().revenue);
    EXPECT_TRUE(Logged("Ad impression Logged ! INTERSTITIAL"));
    // An empty ad information sends nothing.
    AdsMediation::ImpressionDataReadyEvent(kInterstitial, engine::AdInfo{});
    const auto after = engine::Analytics::Logged();
    EXPECT_EQ(std::count_if(after.begin(), after.end(), [](const auto& e) { return e.name == "ad_impression"; }), 1);
}

TEST_F(AdsFacadeTest, ARewardedRequestHoldsInterstitialsBackAndCallsBackOnceRewarded) {
    StartAds();
    StepSeconds(40);
    // The reload at the first reward gives an ad the viewer skips; the reload after that one fails.
    using engine::AdOutcome;
    // Set after the start, when the first rewarded ad is already loaded, so the outcomes apply to
    // the reloads.
    engine::AdSdk::Script(kRewarded, {AdOutcome::Skipped, AdOutcome::NoFill, AdOutcome::NoFill, AdOutcome::NoFill});
    int completed = 0;
    facade->ShowRewardedInterstitialAd([&] { ++completed; });
    EXPECT_TRUE(Logged("+++++++++ Rewarded ads +++++++++"));
    StepSeconds(engine::AdSdk::settings().displaySeconds + 0.5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(CountLogged("Timer Reset After Rewarded Ads"), 2u) << "the reward and the close";
    EXPECT_TRUE(Logged("EV: ad_rewarded_shown"));
    // More than 40 s after the launch the gate would be open without the rewarded ad's stamp.
    facade->ShowInterstitialAd();
    EXPECT_FALSE(Logged("+++++++++ show ads +++++++++")) << "the rewarded request stamped the time";
    // Skipped: no reward, the callback stays set and is not called.
    StepSeconds(2);
    facade->ShowRewardedInterstitialAd([&] { ++completed; });
    EXPECT_EQ(completed, 1);
    // Long enough for the skipped ad to close and its reload to fail, which leaves no rewarded ad
    // for the last request.
    StepSeconds(engine::AdSdk::settings().displaySeconds + 1.5);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(mediation->eventTrigger);
    // Adding 10 tells the callbacks apart: 1 + 10 = 11 means the new one ran once and the one left
    // from the skipped ad did not.
    facade->ShowRewardedInterstitialAd([&] { completed += 10; });
    EXPECT_EQ(completed, 11) << "no rewarded ad ready: called back at once";
}

}  // namespace
}  // namespace game
