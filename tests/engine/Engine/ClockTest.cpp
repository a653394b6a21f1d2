#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "EngineTest.h"
#include "Time/Time.h"

namespace engine::testing {
namespace {

class ClockTest : public EngineTest {};

TEST_F(ClockTest, ASimulatedFrameLastsTheFrameStepWhateverTheMachineDoes) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    Step();
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60.0f);
}

// Only a lower bound: the sleep guarantees that much time went by, never how little.
TEST_F(ClockTest, AWallClockFrameLastsAtLeastTheTimeThatWentBy) {
    EngineOptions options;
    options.assetsDir = TestAssets();
    options.simulatedClock = false;
    Engine::Boot(options);
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    Step();
    EXPECT_GE(Time::unscaledDeltaTime(), 0.06);
    EXPECT_GE(Time::realtimeSinceStartup(), 0.06f);
}

// The game stood still in the background: the first frame back is not as long as the time away,
// though the real-time clock counts it. A bound far from both, since this machine may stall.
TEST_F(ClockTest, TheTimeInTheBackgroundIsNoFramesTime) {
    EngineOptions options;
    options.assetsDir = TestAssets();
    options.simulatedClock = false;
    Engine::Boot(options);
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Engine::ResumeFromBackground();
    Step();
    EXPECT_LT(Time::unscaledDeltaTime(), 0.2f);
    EXPECT_GE(Time::realtimeSinceStartup(), 0.3f);
}

}  // namespace
}  // namespace engine::testing
