#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Time/Time.h"
#include "hotel/Runner.h"

namespace {

namespace fs = std::filesystem;

// The runs to play, in order, each a folder of scripts or one script, by path or by the name of
// an end-to-end run: HOTEL_PLAYTHROUGH (separated by ':'), else the nights walked end to end.
std::vector<fs::path> Runs() {
    std::vector<fs::path> runs;
    const char* chosen = std::getenv("HOTEL_PLAYTHROUGH");
    std::stringstream list(chosen && *chosen ? chosen : "first-night:second-night");
    for (std::string item; std::getline(list, item, ':');) {
        const fs::path path = fs::path(item).is_absolute() ? fs::path(item) : fs::path(HOTEL_E2E_DIR) / item;
        if (fs::exists(path)) runs.push_back(path);
    }
    return runs;
}

std::vector<fs::path> ScriptsOf(const fs::path& run) {
    if (!fs::is_directory(run)) return {run};
    std::vector<fs::path> scripts;
    for (const auto& entry : fs::directory_iterator(run)) {
        if (entry.path().extension() == ".txt") scripts.push_back(entry.path());
    }
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

// Plays every run's scripts headless in this process, each run on a fresh data folder as the
// end-to-end tests do, and reports simulated seconds per wall second and the peak resident set.
void BM_Playthrough(benchmark::State& state) {
    const fs::path data = fs::temp_directory_path() / "hotel-bench-playthrough";
    const std::vector<fs::path> runs = Runs();
    if (runs.empty()) {
        state.SkipWithError("no end-to-end run to play");
        return;
    }
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    int failed = 0;
    for (auto _ : state) {
        for (const fs::path& run : runs) {
            state.PauseTiming();
            fs::remove_all(data);
            fs::create_directories(data);
            state.ResumeTiming();
            for (const fs::path& script : ScriptsOf(run)) {
                const auto started = std::chrono::steady_clock::now();
                const int code =
                    hotel::Runner::Run({"--headless", "--assets", HOTEL_ASSETS_DIR, "--data-dir", data.string(),
                                        "--script", script.string(), "--log", (data / "run.log").string()});
                wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
                gameSeconds += engine::Time::realtimeAsDouble();
                failed += code != 0;
            }
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["game_s"] = gameSeconds / double(state.iterations());
    state.counters["x_realtime"] = gameSeconds / wallSeconds;
    state.counters["peak_rss_MiB"] = double(usage.ru_maxrss) / 1024.0;
    // A script that fails ends early, so its figures cover less of the run.
    state.counters["failed_scripts"] = failed / double(state.iterations());
}
BENCHMARK(BM_Playthrough)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
