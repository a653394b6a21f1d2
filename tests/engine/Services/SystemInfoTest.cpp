/*
 * Checks where SystemInfo takes its values from: an override first, then an environment variable,
 * then the machine. Tests that change the variables boot again before reading, while overrides act
 * at once and are gone after the next boot.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "EngineTest.h"
#include "Services/SystemInfo.h"

namespace engine::testing {
namespace {

class SystemInfoTest : public EngineTest {
protected:
    void TearDown() override {
        // The environment belongs to the whole process, so variables left set would reach the
        // tests that run later.
        for (const char* variable : kVariables) ::unsetenv(variable);
        EngineTest::TearDown();
    }
    void Reboot() { BootWith(TestAssets(), TempDir("data")); }

    static constexpr const char* kVariables[] = {"HOTEL_SYSTEM_MEMORY_MB", "HOTEL_GRAPHICS_MEMORY_MB",
                                                 "HOTEL_PROCESSOR_COUNT"};
};

TEST_F(SystemInfoTest, TheMachineIsReadWhenNothingElseIsGiven) {
    for (const char* variable : kVariables) ::unsetenv(variable);
    Reboot();
    EXPECT_GT(SystemInfo::systemMemorySize(), 0);
    // Zero is allowed here, unlike for system memory.
    EXPECT_GE(SystemInfo::graphicsMemorySize(), 0);
    EXPECT_EQ(SystemInfo::processorCount(), int(std::thread::hardware_concurrency()));
}

TEST_F(SystemInfoTest, AnOverrideBeatsTheEnvironmentWhichBeatsTheMachine) {
    // Read before the variables are set, to have the machine's own count for comparison when "six"
    // is rejected below.
    const int machineProcessors = SystemInfo::processorCount();
    ::setenv("HOTEL_SYSTEM_MEMORY_MB", "3072", 1);
    ::setenv("HOTEL_GRAPHICS_MEMORY_MB", "2048", 1);
    ::setenv("HOTEL_PROCESSOR_COUNT", "six", 1);
    Reboot();
    EXPECT_EQ(SystemInfo::systemMemorySize(), 3072);
    EXPECT_EQ(SystemInfo::graphicsMemorySize(), 2048);
    EXPECT_EQ(SystemInfo::processorCount(), machineProcessors) << "a value that is no number falls back";
    EXPECT_TRUE(Logged("HOTEL_PROCESSOR_COUNT is not a whole number"));

    SystemInfo::Override(SystemValue::SystemMemorySize, 8192);
    // Zero is a real override, not a sign that none is set.
    SystemInfo::Override(SystemValue::ProcessorCount, 0);
    EXPECT_EQ(SystemInfo::systemMemorySize(), 8192);
    EXPECT_EQ(SystemInfo::processorCount(), 0);
    EXPECT_EQ(SystemInfo::graphicsMemorySize(), 2048);

    Reboot();
    // The variable is still set, so dropping the override uncovers 3072 again and not the
    // machine's value.
    EXPECT_EQ(SystemInfo::systemMemorySize(), 3072) << "overrides last until the next boot";
}

}  // namespace
}  // namespace engine::testing
