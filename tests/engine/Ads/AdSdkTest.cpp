/*
 * Runs the simulated ad SDK through start-up, loading, showing, failure and a second boot, and
 * checks what it reports. The fixture listens to both formats and turns each notification into a
 * text line with its arrival time; a test scripts outcomes, steps the engine and compares the
 * lines. Start has to come before a load or a show, which are refused until the start-up is over.
 * LoadAndSettle then waits out the load, so that a test can clear the journal and look at the show
 * alone.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <ostream>
#include <thread>

#include "Ads/AdSdk.h"
#include "EngineTest.h"
#include "Time/Time.h"

namespace engine::testing {
namespace {

const std::string kUnit = "0123456789abcdef";
const std::string kOther = "fedcba9876543210";

std::string CodeText(AdErrorCode code) { return std::to_string(int(code)); }

// Journals every notification of both formats with the real time it arrived; a line from a
// thread other than the test's (the main thread) ends in " @worker".
class AdSdkTest : public EngineTest {
protected:
    std::vector<std::string> journal;
    std::vector<double> times;
    std::vector<AdInfo> revenueInfos;

    void SetUp() override {
        EngineTest::SetUp();
        Listen(AdSdk::interstitial, "inter");
        Listen(AdSdk::rewarded, "rewarded");
    }

    // The listeners copy tag because they run long after this call has returned. They also hold
    // this, so the fixture must outlive the notifications.
    void Listen(AdUnitEvents& events, const std::string& tag) {
        events.loaded.AddListener(
            [=, this](const std::string& u, const AdInfo& i) { Note(tag + " loaded " + u + " " + i.networkName); });
        events.loadFailed.AddListener([=, this](const std::string& u, const AdErrorInfo& e) {
            Note(tag + " load failed " + u + " " + CodeText(e.code));
        });
        events.displayed.AddListener([=, this](const std::string& u, const AdInfo&) { Note(tag + " displayed " + u); });
        events.displayFailed.AddListener([=, this](const std::string& u, const AdErrorInfo& e, const AdInfo&) {
            Note(tag + " display failed " + u + " " + CodeText(e.code));
        });
        events.hidden.AddListener([=, this](const std::string& u, const AdInfo&) { Note(tag + " hidden " + u); });
        events.rewardReceived.AddListener([=, this](const std::string& u, const AdReward& r, const AdInfo&) {
            Note(tag + " reward " + u + " " + r.label + " " + std::to_string(r.amount));
        });
        events.revenuePaid.AddListener([=, this](const std::string& u, const AdInfo& i) {
            Note(tag + " revenue " + u);
            // Note has already released the mutex by now; holding it across that call would lock
            // it twice on one thread.
            std::lock_guard lock(mutex_);
            revenueInfos.push_back(i);
        });
    }

    // Revenue notifications arrive on a worker thread, hence the lock. The line and its time are
    // added under the same lock, so times[i] belongs to journal[i] until a test clears one of
    // them.
    void Note(const std::string& line) {
        std::lock_guard lock(mutex_);
        journal.push_back(std::this_thread::get_id() == mainThread_ ? line : line + " @worker");
        times.push_back(Time::realtimeAsDouble());
    }

    // Steps slightly past the start-up time. A failed ASSERT_TRUE returns from this helper only;
    // the calling test goes on.
    void Start() {
        AdSdk::InitializeSdk("sdk-key");
        StepSeconds(AdSdk::settings().startupSeconds + 0.1);
        ASSERT_TRUE(AdSdk::isInitialized());
    }

    // The extra 0.1 s carries the clock past the load time, so the outcome has been reported when
    // this returns.
    void LoadAndSettle(AdFormat format, const std::string& unit) {
        format == AdFormat::Rewarded ? AdSdk::LoadRewardedAd(unit) : AdSdk::LoadInterstitial(unit);
        StepSeconds(AdSdk::settings().loadSeconds + 0.1);
    }

private:
    std::mutex mutex_;
    // Set while the fixture is being built, which happens on the thread that runs the test.
    std::thread::id mainThread_ = std::this_thread::get_id();
};

TEST_F(AdSdkTest, ScriptedNoFillTwiceThenAnAdReportsEachLoadAfterTheLatency) {
    AdSdk::settings().loadSeconds = 0.5;
    Start();
    AdSdk::Script(kUnit, {AdOutcome::NoFill, AdOutcome::NoFill, AdOutcome::Fill});
    // Asks again from inside each failure. With 0.5 s a load, the three outcomes come about 0.5,
    // 1.0 and 1.5 s after the first call, all within the 2 s stepped below.
    AdSdk::interstitial.loadFailed.AddListener(
        [](const std::string& u, const AdErrorInfo&) { AdSdk::LoadInterstitial(u); });
    const double loadedAt = Time::realtimeAsDouble();
    AdSdk::LoadInterstitial(kUnit);
    StepSeconds(2.0);

    const std::string noFill = "inter load failed " + kUnit + " " + CodeText(AdErrorCode::NoFill);
    EXPECT_EQ(journal, (std::vector<std::string>{noFill, noFill, "inter loaded " + kUnit + " SimulatedNetwork"}));
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0] - loadedAt, 0.5, 0.05);
    EXPECT_NEAR(times[2] - loadedAt, 1.5, 0.1);
    EXPECT_TRUE(AdSdk::IsInterstitialReady(kUnit));
    // Readiness is kept per format: the same unit has an interstitial but no rewarded ad.
    EXPECT_FALSE(AdSdk::IsRewardedAdReady(kUnit));
}

TEST_F(AdSdkTest, EachLoadFailureHasItsCodeAndAnUnscriptedLoadGetsTheDefaultOutcome) {
    AdSdk::settings().defaultOutcome = AdOutcome::NoFill;
    Start();
    // Two outcomes for three loads: the third finds the script used up and gets the default,
    // NoFill.
    AdSdk::Script(kUnit, {AdOutcome::NetworkError, AdOutcome::Timeout});
    for (int i = 0; i < 3; ++i) LoadAndSettle(AdFormat::Rewarded, kUnit);

    const std::string prefix = "rewarded load failed " + kUnit + " ";
    EXPECT_EQ(journal, (std::vector<std::string>{prefix + CodeText(AdErrorCode::NetworkError),
                                                 prefix + CodeText(AdErrorCode::Timeout),
                                                 prefix + CodeText(AdErrorCode::NoFill)}));
    EXPECT_FALSE(AdSdk::IsRewardedAdReady(kUnit));
}

TEST_F(AdSdkTest, LoadsInProgressShareOneNotificationAndALoadedAdIsReportedAgain) {
    Start();
    AdSdk::Script(kUnit, {AdOutcome::Fill, AdOutcome::NoFill});
    AdSdk::LoadInterstitial(kUnit);
    Step();
    // This request comes while the first is still under way and joins it. Had it started a load of
    // its own, it would have used up the scripted NoFill and added a second line.
    AdSdk::LoadInterstitial(kUnit);
    StepSeconds(AdSdk::settings().loadSeconds + 0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"inter loaded " + kUnit + " SimulatedNetwork"}));

    // The loaded ad is still there: the scripted no-fill is kept for the load after a show.
    LoadAndSettle(AdFormat::Interstitial, kUnit);
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal.back(), journal.front());
    EXPECT_TRUE(AdSdk::IsInterstitialReady(kUnit));
}

// One ad shown from start to finish; expected is the whole journal from the show onwards, in
// order, without the load.
struct ShowCase {
    const char* name;
    AdFormat format;
    AdOutcome outcome;
    std::vector<std::string> expected;
};

void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

class AdShowTest : public AdSdkTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(AdShowTest, ShownAdsAreDisplayedThenHiddenAfterTheDisplayTime) {
    const ShowCase& c = GetParam();
    AdSdk::settings().displaySeconds = 3.0;
    AdSdk::settings().reward = {"coins", 5};
    Start();
    AdSdk::Script(kUnit, {c.outcome});
    LoadAndSettle(c.format, kUnit);
    // Dropping the load's entries makes times.front() the display and times.back() the hiding,
    // which the 3 s check at the end relies on. Both lists are cleared so that they stay in step.
    journal.clear();
    times.clear();

    c.format == AdFormat::Rewarded ? AdSdk::ShowRewardedAd(kUnit) : AdSdk::ShowInterstitial(kUnit);
    // The show uses up the ad at once, before a frame has passed.
    EXPECT_FALSE(c.format == AdFormat::Rewarded ? AdSdk::IsRewardedAdReady(kUnit) : AdSdk::IsInterstitialReady(kUnit));
    Step();
    EXPECT_EQ(journal.size(), 2u) << "displayed and its revenue arrive in the next frame";
    StepSeconds(3.5);

    EXPECT_EQ(journal, c.expected);
    // Stops the test here when notifications are missing, since front() and back() of an empty
    // vector are undefined.
    ASSERT_GE(times.size(), 3u);
    EXPECT_NEAR(times.back() - times.front(), 3.0, 0.05);
}

// Revenue is paid for the skipped ad too, on the worker thread as in the other cases, but its
// reward line is absent. A rewarded ad watched to its end gives the reward before it is hidden.
INSTANTIATE_TEST_SUITE_P(
    Formats, AdShowTest,
    ::testing::Values(ShowCase{"Interstitial",
                               AdFormat::Interstitial,
                               AdOutcome::Fill,
                               {"inter displayed " + kUnit, "inter revenue " + kUnit + " @worker",
                                "inter hidden " + kUnit}},
                      ShowCase{"Rewarded",
                               AdFormat::Rewarded,
                               AdOutcome::Fill,
                               {"rewarded displayed " + kUnit, "rewarded revenue " + kUnit + " @worker",
                                "rewarded reward " + kUnit + " coins 5", "rewarded hidden " + kUnit}},
                      ShowCase{"SkippedRewarded",
                               AdFormat::Rewarded,
                               AdOutcome::Skipped,
                               {"rewarded displayed " + kUnit, "rewarded revenue " + kUnit + " @worker",
                                "rewarded hidden " + kUnit}}),
    [](const ::testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.name); });

TEST_F(AdSdkTest, TheAdInformationNamesTheNetworkUnitFormatAndRevenue) {
    AdSdk::settings().networkName = "TestNetwork";
    AdSdk::settings().revenue = 0.0125;
    Start();
    LoadAndSettle(AdFormat::Rewarded, kUnit);
    AdSdk::ShowRewardedAd(kUnit);
    Step();

    ASSERT_EQ(revenueInfos.size(), 1u);
    const AdInfo& info = revenueInfos.front();
    EXPECT_EQ(info.networkName, "TestNetwork");
    EXPECT_EQ(info.adUnitIdentifier, kUnit);
    EXPECT_EQ(info.adFormat, "REWARDED");
    EXPECT_DOUBLE_EQ(info.revenue, 0.0125);
    EXPECT_FALSE(info.empty());
}

// load says whether the unit is loaded before the show, anotherOnScreen whether a rewarded ad
// already holds the screen, and stillReady whether the loaded ad survives the failed show.
struct DisplayFailureCase {
    const char* name;
    AdOutcome outcome;
    bool load;
    bool anotherOnScreen;
    AdErrorCode code;
    bool stillReady;
};

void PrintTo(const DisplayFailureCase& c, std::ostream* os) { *os << c.name; }

class AdDisplayFailureTest : public AdSdkTest, public ::testing::WithParamInterface<DisplayFailureCase> {};

TEST_P(AdDisplayFailureTest, AShowThatCannotDisplayGivesDisplayFailedAndNoHidden) {
    const DisplayFailureCase& c = GetParam();
    Start();
    AdSdk::Script(kUnit, {c.outcome});
    if (c.load) LoadAndSettle(AdFormat::Interstitial, kUnit);
    if (c.anotherOnScreen) {
        // The ad on screen is of the other format and another unit, so the refusal shows that the
        // screen is shared by both formats.
        LoadAndSettle(AdFormat::Rewarded, kOther);
        AdSdk::ShowRewardedAd(kOther);
        Step();
    }
    journal.clear();

    AdSdk::ShowInterstitial(kUnit);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"inter display failed " + kUnit + " " + CodeText(c.code)}));
    EXPECT_EQ(AdSdk::IsInterstitialReady(kUnit), c.stillReady);

    journal.clear();
    StepSeconds(AdSdk::settings().displaySeconds + 0.5);
    // The stepping above outlasts the display time, so in the case with another ad on screen that
    // ad's own hiding may be journalled. Only interstitial lines are ruled out.
    for (const std::string& line : journal) EXPECT_EQ(line.find("inter"), std::string::npos) << line;
}

// A show refused because another ad is on screen leaves the loaded ad ready for later, while an ad
// that fails to display is used up. A failed load ends in the same code as no load at all,
// NotReady.
INSTANTIATE_TEST_SUITE_P(
    Causes, AdDisplayFailureTest,
    ::testing::Values(DisplayFailureCase{"NothingLoaded", AdOutcome::Fill, false, false, AdErrorCode::NotReady, false},
                      DisplayFailureCase{"LoadFailed", AdOutcome::NoFill, true, false, AdErrorCode::NotReady, false},
                      DisplayFailureCase{"AdFailsToDisplay", AdOutcome::DisplayFailure, true, false,
                                         AdErrorCode::DisplayFailed, false},
                      DisplayFailureCase{"AnotherAdOnScreen", AdOutcome::Fill, true, true, AdErrorCode::AlreadyShowing,
                                         true}),
    [](const ::testing::TestParamInfo<DisplayFailureCase>& info) { return std::string(info.param.name); });

TEST_F(AdSdkTest, CallsBeforeTheSdkHasStartedAreRefusedWithAWarning) {
    AdSdk::LoadInterstitial(kUnit);
    EXPECT_FALSE(AdSdk::IsInterstitialReady(kUnit));
    AdSdk::ShowRewardedAd(kUnit);
    // An empty key starts nothing, so the call with a real key further down still counts as the
    // first.
    AdSdk::InitializeSdk("");
    StepSeconds(2.0);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(AdSdk::isInitialized());
    EXPECT_TRUE(Logged("LoadInterstitial before the SDK has started"));
    EXPECT_TRUE(Logged("ShowRewardedAd before the SDK has started"));
    EXPECT_TRUE(Logged("needs an SDK key"));

    int initialised = 0;
    AdSdk::initialized.AddListener([&](const AdSdkConfiguration&) { ++initialised; });
    AdSdk::InitializeSdk("sdk-key");
    EXPECT_FALSE(AdSdk::isInitialized());
    AdSdk::LoadInterstitial(kUnit);
    // A second call during the start-up only logs a warning; the start-up under way goes on and
    // reports once.
    AdSdk::InitializeSdk("sdk-key");
    StepSeconds(2.0);
    EXPECT_EQ(initialised, 1);
    EXPECT_TRUE(Logged("InitializeSdk called again"));
    EXPECT_TRUE(journal.empty()) << "a load during the start-up is refused too";
}

TEST_F(AdSdkTest, TheConsentFlagIsRecordedAndReportedByTheStartUp) {
    EXPECT_FALSE(AdSdk::isUserConsentSet());
    std::optional<bool> reported;
    AdSdk::initialized.AddListener([&](const AdSdkConfiguration& c) { reported = c.hasUserConsent; });
    AdSdk::SetHasUserConsent(true);
    Start();
    // An empty optional is not equal to true, so this also fails when the start-up event never
    // came.
    EXPECT_EQ(reported, true);
    EXPECT_TRUE(Logged("user consent granted"));

    AdSdk::SetHasUserConsent(false);
    // Consent has three states: refusing it counts as set, unlike never having been asked.
    EXPECT_TRUE(AdSdk::isUserConsentSet());
    EXPECT_FALSE(AdSdk::hasUserConsent());
}

TEST_F(AdSdkTest, EveryBootStartsWithAFreshSdk) {
    AdSdk::SetHasUserConsent(true);
    AdSdk::settings().defaultOutcome = AdOutcome::NoFill;
    Start();
    AdSdk::Script(kUnit, {AdOutcome::DisplayFailure});

    // The boot must wipe everything left above: the started SDK, the consent, the changed default
    // outcome, the listeners and the outcome still waiting in kUnit's script.
    BootWith(TestAssets(), TempDir("second run"));
    EXPECT_FALSE(AdSdk::isInitialized());
    EXPECT_FALSE(AdSdk::isUserConsentSet());
    EXPECT_EQ(AdSdk::interstitial.loaded.runtimeListenerCount(), 0u);
    EXPECT_EQ(AdSdk::settings().defaultOutcome, AdOutcome::Fill);

    // The boot removed the fixture's listeners, so the journal stays silent until they are added
    // again.
    Listen(AdSdk::interstitial, "inter");
    Start();
    LoadAndSettle(AdFormat::Interstitial, kUnit);
    AdSdk::ShowInterstitial(kUnit);
    Step();
    EXPECT_EQ(journal.back(), "inter revenue " + kUnit + " @worker") << "the scripted display failure is gone";
}

}  // namespace
}  // namespace engine::testing
