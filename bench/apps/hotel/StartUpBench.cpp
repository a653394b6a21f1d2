#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ConfigServer.h"
#include "ProgramRun.h"
#include "Support/ClosedNetwork.h"

namespace {

namespace fs = std::filesystem;

// The program's exit code, or -1; its processor time (user and system) is added to `cpuSeconds`.
// What it writes goes nowhere.
int Spawn(const std::vector<std::string>& args, double& cpuSeconds) {
    const engine::testing::ProgramRun run = engine::testing::RunProgram(args, "/dev/null");
    cpuSeconds += run.cpuSeconds;
    return run.code;
}

// The game's program, headless, its remote configuration at `configUrl`, from its start until it
// has run `script`; cpu_ms is the processor time it took, all threads.
void StartUp(benchmark::State& state, const char* name, const char* script, const char* configUrl) {
    const fs::path folder = fs::temp_directory_path() / ("hotel-bench-startup-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / name;
    std::ofstream(file) << script;
    double cpuSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(folder / "data");
        state.ResumeTiming();
        if (Spawn({HOTEL_BINARY, "--headless", "--assets", HOTEL_ASSETS_DIR, "--data-dir", (folder / "data").string(),
                   "--config-url", configUrl, "--script", file.string()},
                  cpuSeconds) != 0)
            state.SkipWithError("the run did not end well");
    }
    state.counters["cpu_ms"] = 1000.0 * cpuSeconds / double(state.iterations());
    fs::remove_all(folder);
}

// To the first main-menu frame, the configuration asked of a closed local port.
// Floor: BM_StartUpAndHelp.
// Goal: no name resolved, so steady within a few percent from run to run.
void BM_StartUpToMainMenu(benchmark::State& state) {
    StartUp(state, "menu.txt", "expect-scene MainMenu 5\nquit\n", engine::testing::kClosedConfigUrl);
}
BENCHMARK(BM_StartUpToMainMenu)->Unit(benchmark::kMillisecond);

// To the end of the first frame of a run that downloads nothing (its configuration address refused).
// Floor: BM_StartUpAndHelp.
// Goal: cpu_ms at most 8: no window or sound library is loaded, and libcurl only for the check of
// the configuration's address (its URL parser).
void BM_StartUpToFirstFrame(benchmark::State& state) {
    StartUp(state, "frame.txt", "frames 1\nquit\n", bench::kRefusedConfigUrl);
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);

// The same with the configuration asked of a closed local port: the first frame opens libcurl.
void BM_StartUpToFirstFrameAskingAClosedPort(benchmark::State& state) {
    StartUp(state, "frame.txt", "frames 1\nquit\n", engine::testing::kClosedConfigUrl);
}
BENCHMARK(BM_StartUpToFirstFrameAskingAClosedPort)->Unit(benchmark::kMillisecond);

// The floor: the same program started and ended before it boots the runtime.
void BM_StartUpAndHelp(benchmark::State& state) {
    double cpuSeconds = 0.0;
    for (auto _ : state) {
        if (Spawn({HOTEL_BINARY, "--help"}, cpuSeconds) != 0) state.SkipWithError("--help failed");
    }
    state.counters["cpu_ms"] = 1000.0 * cpuSeconds / double(state.iterations());
}
BENCHMARK(BM_StartUpAndHelp)->Unit(benchmark::kMillisecond);

}  // namespace
