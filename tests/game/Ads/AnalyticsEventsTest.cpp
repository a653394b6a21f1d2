/*
 * Checks how sessions and shown ads are turned into analytics events. Pause notifications begin
 * and end a session, AdShown counts ads in between, and the tests read the resulting records back
 * from the engine's log. The component has to exist and run a frame first, because nothing is sent
 * or counted until its readiness check has succeeded.
 */
#include <gtest/gtest.h>

#include "Analytics/Analytics.h"
#include "Core/Application.h"
#include "Core/Engine.h"
#include "GameTest.h"
#include "Scripts/Ads/AnalyticsEvents.h"

namespace game {
namespace {

class AnalyticsEventsTest : public GameTest {
protected:
    // Frames of 0.1 s, so session lengths land on exact tenths.
    void SetUp() override {
        GameTest::SetUp();
        // The base SetUp has already booted once, so its options are copied, given the new frame
        // step and used for a second boot.
        engine::EngineOptions options = engine::Engine::options();
        options.frameStep = 0.1;
        engine::Engine::Boot(options);
    }
    // Collects matching records from the whole test in logged order, so a second session's end is
    // at index 1.
    static std::vector<engine::AnalyticsRecord> Named(const std::string& name) {
        std::vector<engine::AnalyticsRecord> found;
        for (const auto& e : engine::Analytics::Logged()) {
            if (e.name == name) found.push_back(e);
        }
        return found;
    }
    static void Make() { engine::GameObject::Create("Analytics")->AddComponent<AnalyticsEvents>(); }
    // Throws if the parameter holds anything but a 64-bit integer, so the type is checked too.
    static int64_t Int(const engine::AnalyticsRecord& r, const char* name) {
        return std::get<int64_t>(r.Find(name)->value());
    }
};

TEST_F(AnalyticsEventsTest, SessionSecondsRoundHalvesToTheEvenNumber) {
    struct Case {
        float seconds;
        int reported;
    };
    // The halves are exact in a float, so they are true ties: 12.5 goes down to 12 and 13.5 up to
    // 14, both even.
    const Case cases[] = {{12.4f, 12}, {12.5f, 12}, {13.5f, 14}, {12.6f, 13}, {0.5f, 0}, {1.5f, 2}, {0.0f, 0}};
    for (const Case& c : cases) EXPECT_EQ(AnalyticsEvents::RoundHalfToEven(c.seconds), c.reported) << c.seconds;
}

TEST_F(AnalyticsEventsTest, ASessionReportsItsLengthAndItsAdsAndTheNextResumeStartsAgain) {
    Make();
    Step();
    ASSERT_NE(*AnalyticsEvents::analyticsApp, nullptr);
    engine::Application::NotifyPause(false);
    EXPECT_TRUE(Logged("Session Started"));
    AnalyticsEvents::AdShown("interstitial");
    // A kind the component does not know still adds to the interstitial count, which is why 2 is
    // expected below.
    AnalyticsEvents::AdShown("something else");
    // A tie that must round down to 12; the second session's 13.5 s must round up to 14.
    StepSeconds(12.5);
    engine::Application::NotifyPause(true);
    auto ends = Named("session_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(Int(ends[0], "session_seconds"), 12);
    EXPECT_EQ(Int(ends[0], "interstitials"), 2);
    EXPECT_EQ(Int(ends[0], "rewarded"), 0);
    EXPECT_TRUE(Logged("Session Ended 12, inter: 2, rewarded: 0"));
    EXPECT_EQ(Named("ad_interstitial_shown").size(), 1u);
    EXPECT_EQ(Named("ad_something else_shown").size(), 0u) << "the SDK drops a name it cannot take";
    // The resume starts a new session, so the two interstitials counted before must not appear in
    // its report.
    engine::Application::NotifyPause(false);
    AnalyticsEvents::AdShown("rewarded");
    StepSeconds(13.5);
    engine::Application::NotifyPause(true);
    ends = Named("session_end");
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(Int(ends[1], "session_seconds"), 14);
    EXPECT_EQ(Int(ends[1], "interstitials"), 0);
    EXPECT_EQ(Int(ends[1], "rewarded"), 1);
}

TEST_F(AnalyticsEventsTest, APauseBeforeAnyResumeCountsFromTheApplicationsStart) {
    Make();
    // No resume has set a starting time, so the length is measured from zero: 40 frames of 0.1 s.
    StepSeconds(4.0);
    engine::Application::NotifyPause(true);
    const auto ends = Named("session_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(Int(ends[0], "session_seconds"), 4);
}

TEST_F(AnalyticsEventsTest, BeforeTheReadinessCheckSucceedsNothingIsSentOrCounted) {
    // Set before the component is made, so that its readiness check meets the missing status.
    engine::Analytics::SetDependencyStatus(engine::DependencyStatus::Missing);
    Make();
    Step(2);
    EXPECT_EQ(*AnalyticsEvents::analyticsApp, nullptr);
    EXPECT_TRUE(Logged("Could not resolve all Analytics dependencies: Missing"));
    AnalyticsEvents::AdShown("interstitial");
    // Ending a session would normally send a record; here the log must stay empty.
    engine::Application::NotifyPause(true);
    EXPECT_TRUE(engine::Analytics::Logged().empty());
    EXPECT_EQ(AnalyticsEvents::interstitialCount, 0);
    EXPECT_FALSE(Logged("EV: ad_interstitial_shown"));
}

}  // namespace
}  // namespace game
