#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "Core/System.h"
#include "EngineTest.h"
#include "Recorder.h"

namespace engine::testing {
namespace {

// Throws from its hook while asked to; otherwise counts its calls.
class Flaky : public System {
public:
    static inline bool fail = false;
    static inline int calls = 0;
    // Starts the count afresh with each boot. The fail flag isn't reset here, so a test that sets
    // it must clear it.
    Flaky() { calls = 0; }
    void OnAfterRoutines() override {
        ++calls;
        if (fail) throw std::runtime_error("system failed");
    }
};
ENGINE_REGISTER_SYSTEM(Flaky, SystemOrder::GUI);

class SystemTest : public EngineTest {};

TEST_F(SystemTest, AThrowingSystemIsLoggedAndTheFrameGoesOn) {
    GameObject::Create("R")->AddComponent<Recorder>();
    Flaky::fail = true;
    Step();
    Flaky::fail = false;
    EXPECT_TRUE(Logged("system failed"));
    EXPECT_EQ(Recorder::Journal().back(), "R.LateUpdate");
    Step();
    // Calls are counted before the throw, so 2 means the failed system was called again on the
    // next frame.
    EXPECT_EQ(Flaky::calls, 2);
}

// The lookup is kept between calls: after another boot it must name that boot's system.
TEST_F(SystemTest, ASystemLookedUpIsTheCurrentBootsOne) {
    // Walks the live list to get an answer that doesn't depend on the lookup Get keeps.
    const auto live = [] {
        for (const auto& s : Systems::all())
            if (auto* flaky = dynamic_cast<Flaky*>(s.get())) return flaky;
        return static_cast<Flaky*>(nullptr);
    };
    ASSERT_NE(live(), nullptr);
    EXPECT_EQ(Systems::Get<Flaky>(), live());
    BootWith(TestAssets(), TempDir("again"));
    EXPECT_EQ(Systems::Get<Flaky>(), live());
    // Get must now return null and not the pointer it found before.
    Systems::DestroyAll();
    EXPECT_EQ(Systems::Get<Flaky>(), nullptr);
    Systems::CreateAll();
    EXPECT_EQ(Systems::Get<Flaky>(), live());
}

TEST_F(SystemTest, TheLogSwitchSilencesEveryKindOfLineAndAFileSinkGetsThemAll) {
    const std::string file = TempDir("log") + "/run.log";
    ASSERT_TRUE(Debug::OpenFileSink(file));
    Debug::SetLogEnabled(false);
    Debug::LogError("hidden error");
    Debug::SetLogEnabled(true);
    Debug::Log("plain");
    Debug::LogWarning("careful");
    Debug::LogError("broken");
    // Closed before reading, so that buffered lines have reached the file.
    Debug::CloseFileSink();
    EXPECT_FALSE(Logged("hidden error"));
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "plain\n[warning] careful\n[error] broken\n");
}

TEST_F(SystemTest, LinesLoggedFromOtherThreadsArriveWhole) {
    std::vector<std::thread> threads;
    threads.reserve(4);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) Debug::Log("thread " + std::to_string(t) + " line " + std::to_string(i));
        });
    }
    for (auto& thread : threads) thread.join();
    const auto lines = Debug::Captured();
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(), [](const LogLine& l) { return l.text.rfind("thread ", 0) == 0; }),
        800);
}

}  // namespace
}  // namespace engine::testing
