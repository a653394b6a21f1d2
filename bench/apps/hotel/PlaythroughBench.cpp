#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ConfigServer.h"
#include "Core/Log.h"
#include "ProgramRun.h"
#include "Support/ClosedNetwork.h"
#include "Support/SyncSwitch.h"
#include "Time/Time.h"
#include "hotel/Runner.h"

namespace {

namespace fs = std::filesystem;

struct Run {
    fs::path folder;
    std::vector<fs::path> scripts;
};

std::vector<fs::path> ScriptsOf(const fs::path& run) {
    if (!fs::is_directory(run)) return {run};
    std::vector<fs::path> scripts;
    for (const auto& entry : fs::directory_iterator(run)) {
        if (entry.path().extension() == ".txt") scripts.push_back(entry.path());
    }
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

// The runs to play, in order, each a folder of scripts or one script, by path or by the name of
// an end-to-end run: HOTEL_PLAYTHROUGH (separated by ':'), else both roads through the whole game.
// A name that names nothing is an error, not a shorter run.
std::string FindRuns(std::vector<Run>& runs) {
    const char* chosen = std::getenv("HOTEL_PLAYTHROUGH");
    std::stringstream list(chosen && *chosen ? chosen : "whole-game-knife:whole-game-onions");
    for (std::string item; std::getline(list, item, ':');) {
        if (item.empty()) continue;
        const fs::path path = fs::path(item).is_absolute() ? fs::path(item) : fs::path(HOTEL_E2E_DIR) / item;
        if (!fs::exists(path)) return "no end-to-end run at " + path.string();
        Run run{fs::is_directory(path) ? path : fs::path(), ScriptsOf(path)};
        if (run.scripts.empty()) return "no scripts in " + path.string();
        runs.push_back(std::move(run));
    }
    if (runs.empty()) return "no end-to-end run to play";
    return "";
}

// The configuration address of a run: its own server when the run names the server's arguments
// in server.args, as the end-to-end runner starts it; otherwise a closed port. Empty, the reason
// in `error`, when the server did not come up.
std::string StartServer(engine::testing::ConfigServer& server, const Run& run, const fs::path& data,
                        std::string& error) {
    const fs::path argsFile = run.folder / "server.args";
    if (run.folder.empty() || !fs::exists(argsFile)) return engine::testing::kClosedConfigUrl;
    std::vector<std::string> options;
    std::ifstream in(argsFile);
    for (std::string line; std::getline(in, line);) {
        for (size_t at; (at = line.find("{run}")) != std::string::npos;) line.replace(at, 5, run.folder.string());
        if (!line.empty()) options.push_back(line);
    }
    if (server.Start((data / "server.requests").string(), options)) return server.ConfigUrl();
    error = "the configuration server of " + run.folder.string() + " did not start: " + server.error();
    return "";
}

// A run's check.sh looks at what the run left in its data folder; empty when it passes.
std::string Check(const Run& run, const fs::path& data) {
    const fs::path check = run.folder / "check.sh";
    if (run.folder.empty() || !fs::exists(check)) return "";
    const fs::path output = data / "check.out";
    using engine::testing::StandardOutput;
    if (engine::testing::RunProgram({"bash", check, data}, output, {}, StandardOutput::WithErrors).code == 0) return "";
    return check.string() + " failed; its output is in " + output.string();
}

// Plays every run's scripts headless in this process, each run on a fresh data folder as the
// end-to-end tests do, and reports game seconds per wall second and the peak resident set. A
// script that fails fails the benchmark. The engine log goes to the run's file only: writing it
// to a terminal too would be measured instead of the game.
void Play(benchmark::State& state) {
    std::vector<Run> runs;
    if (const std::string error = FindRuns(runs); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const fs::path data = fs::temp_directory_path() / ("hotel-bench-playthrough-" + std::to_string(getpid()));
    engine::Debug::SetStandardErrorSink(false);
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    std::string failure;
    for (auto _ : state) {
        for (const Run& run : runs) {
            state.PauseTiming();
            fs::remove_all(data);
            fs::create_directories(data);
            engine::testing::ConfigServer server;
            const std::string configUrl = StartServer(server, run, data, failure);
            state.ResumeTiming();
            for (size_t i = 0; failure.empty() && i < run.scripts.size(); ++i) {
                const fs::path& script = run.scripts[i];
                const fs::path log = data / (script.stem().string() + ".log");
                const auto started = std::chrono::steady_clock::now();
                const int code =
                    hotel::Runner::Run({"--headless", "--assets", HOTEL_ASSETS_DIR, "--data-dir", data.string(),
                                        "--config-url", configUrl, "--script", script.string(), "--log", log.string()});
                wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
                gameSeconds += engine::Time::realtimeAsDouble();
                if (code != 0)
                    failure = script.string() + " exited with " + std::to_string(code) + "; its log is " + log.string();
            }
            state.PauseTiming();
            server.Stop();
            if (failure.empty()) failure = Check(run, data);
            state.ResumeTiming();
            if (!failure.empty()) break;
        }
        if (!failure.empty()) {
            state.SkipWithError(failure.c_str());
            break;
        }
    }
    engine::Debug::SetStandardErrorSink(true);
    if (!failure.empty()) return;
    fs::remove_all(data);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["game_s"] = gameSeconds / double(state.iterations());
    state.counters["wall_s"] = wallSeconds / double(state.iterations());
    state.counters["x_realtime"] = gameSeconds / wallSeconds;
    state.counters["peak_rss_MiB"] = double(usage.ru_maxrss) / 1024.0;
}
// Floor: BM_PlaythroughWithoutSync.
// Goal: x_realtime at least 1,500 on a loaded machine, and wall_s within 1.2 times the floor's.
void BM_Playthrough(benchmark::State& state) { Play(state); }
BENCHMARK(BM_Playthrough)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor: the same runs with every fsync a no-op, so the saves cost their writes only.
void BM_PlaythroughWithoutSync(benchmark::State& state) {
    bench::SyncSwitch::Set(false);
    Play(state);
    bench::SyncSwitch::Set(true);
}
BENCHMARK(BM_PlaythroughWithoutSync)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
