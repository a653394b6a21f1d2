/*
 * Checks that killing a process in the middle of a save cannot leave a damaged or mixed
 * preferences store. A forked child saves a growing step number and a text derived from it without
 * pause, and the parent kills it after a random delay. The parent then boots the engine on the
 * same folder and checks that the step and the text belong together. The folder is kept across all
 * rounds, so each child carries on from what the last one managed to save.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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
// again, until it is killed.
[[noreturn]] void SaveForEver(const std::string& data) {
    EngineOptions options;
    options.dataDir = data;
    // Keeps the child's log lines out of the test's output.
    Debug::SetStandardErrorSink(false);
    Engine::Boot(options);
    // Continues from the stored step, so the numbers grow across children and the parent can treat
    // a smaller one as lost data.
    for (int step = PlayerPrefs::GetInt("step", 0) + 1;; ++step) {
        PlayerPrefs::SetInt("step", step);
        PlayerPrefs::SetString("Key_SceneSavedData", ProgressFor(step));
        PlayerPrefs::SetFloat("K_MouseSens", float(step % 7));
        // Leaving with a code instead of dying by the signal makes the parent's WIFSIGNALED check
        // fail and show the 3.
        if (!PlayerPrefs::Save()) _exit(3);
    }
}

TEST_F(KillDuringSaveTest, AKillAtAnyMomentOfASaveLeavesTheOldStoreOrTheNewWhole) {
    const std::string data = TempDir("killed");
    // The fixed seed repeats the same delays on each run, though where a kill lands still depends
    // on scheduling. Delays run from 0 to 6 milliseconds.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> micros(0, 6000);
    int last = 0;
    for (int kill = 0; kill < 200; ++kill) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // SaveForEver does not return, so the child never reaches the parent's code below.
        if (child == 0) SaveForEver(data);
        std::this_thread::sleep_for(std::chrono::microseconds(micros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself, code " << WEXITSTATUS(status);

        BootWith(TestAssets(), data);
        ASSERT_FALSE(Logged("PlayerPrefs:")) << "after kill " << kill;
        const int step = PlayerPrefs::GetInt("step", 0);
        // An equal step is fine: the child may have been killed before it completed a save.
        ASSERT_GE(step, last) << "a saved step was lost, after kill " << kill;
        if (step > 0) {
            ASSERT_EQ(PlayerPrefs::GetString("Key_SceneSavedData"), ProgressFor(step)) << "after kill " << kill;
        }
        last = step;
    }
    // A kill can leave the temporary file behind, but the rounds must not pile up other files.
    for (const auto& entry : fs::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "prefs.json" || name == "prefs.json.tmp") << name;
    }
    // Without this the test would pass even if every child were killed before its first save.
    EXPECT_GT(last, 0) << "no save ever completed";
}

}  // namespace
}  // namespace engine::testing
