/*
 * Times the game's program as a whole process: each iteration spawns it, waits for its end and
 * takes a nonzero result as an error. One benchmark plays a short script up to the main menu, the
 * other only asks for the help text. Both go through Spawn, so the cost of starting and reaping a
 * process is in both figures.
 */
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Support/ClosedNetwork.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Returns the child's exit code, or -1 when it could not be started or a signal ended it. The
// strings are held by value because argv points into their writable buffers.
int Spawn(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The game's program from its start to its first main-menu frame, headless, its remote
// configuration asked of a closed local port.
void BM_StartUpToMainMenu(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / "hotel-bench-startup";
    fs::create_directories(folder);
    const fs::path script = folder / "menu.txt";
    std::ofstream(script) << "expect-scene MainMenu 5\nquit\n";
    for (auto _ : state) {
        state.PauseTiming();
        // Removed before each run, outside the timing, so that no start finds the data of the one
        // before. The script lies beside this folder, not in it, and stays.
        fs::remove_all(folder / "data");
        state.ResumeTiming();
        if (Spawn({HOTEL_BINARY, "--headless", "--assets", HOTEL_ASSETS_DIR, "--data-dir", (folder / "data").string(),
                   "--config-url", bench::kClosedConfigUrl, "--script", script.string()}) != 0)
            state.SkipWithError("the run did not reach the main menu");
    }
}
BENCHMARK(BM_StartUpToMainMenu)->Unit(benchmark::kMillisecond);

// The floor: the same program started and ended before it boots the runtime.
void BM_StartUpAndHelp(benchmark::State& state) {
    for (auto _ : state) {
        if (Spawn({HOTEL_BINARY, "--help"}) != 0) state.SkipWithError("--help failed");
    }
}
BENCHMARK(BM_StartUpAndHelp)->Unit(benchmark::kMillisecond);

}  // namespace
