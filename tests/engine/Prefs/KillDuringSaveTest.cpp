#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "EngineTest.h"
#include "Prefs/PlayerPrefs.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

class KillDuringSaveTest : public EngineTest {};

// The text contains the step number, so a store holding the step of one save and the text of
// another is detected.
std::string ProgressFor(int step) {
    return "{\n  \"" + std::to_string(step) + "\": {\n    \"segmentIndex\": 2\n  }\n}";
}

// The child: from what the store holds, saves a step and the progress written with it, again and
// again, until it is killed. Saves queue up faster than the worker writes them, so a kill mostly
// lands with writes waiting; every sixteenth step it also waits for the disk and tells `flushed`.
[[noreturn]] void SaveForEver(const std::string& data, int flushed) {
    EngineOptions options;
    options.dataDir = data;
    Debug::SetStandardErrorSink(false);
    Engine::Boot(options);
    for (int step = PlayerPrefs::GetInt("step", 0) + 1;; ++step) {
        PlayerPrefs::SetInt("step", step);
        PlayerPrefs::SetString("Key_SceneSavedData", ProgressFor(step));
        PlayerPrefs::SetFloat("K_MouseSens", float(step % 7));
        if (!PlayerPrefs::Save()) _exit(3);
        if (step % 16 != 0) continue;
        if (!PlayerPrefs::Flush()) _exit(4);
        if (::write(flushed, &step, sizeof step) != sizeof step) _exit(5);
    }
}

// The last step the child said was on disk, once it is dead and its end of the pipe closed.
int LastFlushed(int pipe) {
    int last = 0;
    for (int step = 0; ::read(pipe, &step, sizeof step) == sizeof step;) last = step;
    return last;
}

TEST_F(KillDuringSaveTest, AKillAtAnyMomentLeavesOneCompletedSaveWholeAndLosesNothingFlushed) {
    const std::string data = TempDir("killed");
    std::mt19937 random(7);
    std::uniform_int_distribution<int> micros(0, 6000);
    int last = 0;
    for (int kill = 0; kill < 200; ++kill) {
        int flushed[2];
        ASSERT_EQ(::pipe(flushed), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(flushed[0]);
            SaveForEver(data, flushed[1]);
        }
        ::close(flushed[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(micros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself, code " << WEXITSTATUS(status);
        const int onDisk = LastFlushed(flushed[0]);
        ::close(flushed[0]);

        BootWith(TestAssets(), data);
        ASSERT_FALSE(Logged("PlayerPrefs:")) << "after kill " << kill;
        const int step = PlayerPrefs::GetInt("step", 0);
        ASSERT_GE(step, std::max(last, onDisk)) << "a saved step was lost, after kill " << kill;
        if (step > 0) {
            ASSERT_EQ(PlayerPrefs::GetString("Key_SceneSavedData"), ProgressFor(step)) << "after kill " << kill;
        }
        last = step;
    }
    for (const auto& entry : fs::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "prefs.json" || name == "prefs.json.tmp") << name;
    }
    EXPECT_GT(last, 0) << "no save ever completed";
}

}  // namespace
}  // namespace engine::testing
