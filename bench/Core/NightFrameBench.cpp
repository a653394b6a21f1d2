#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Core/Settings.h"
#include "Core/System.h"
#include "Core/World.h"
#include "Engine/Engine.h"
#include "Net/HttpSystem.h"
#include "Scenes/SceneManager.h"
#include "Support/AllocationCounter.h"
#include "Support/ConfigServer.h"

namespace engine {
namespace {

// The first night, reached as a player with a working network reaches it: the remote
// configuration is fetched once, from a local configuration server, and the featured apps'
// pictures with it, while the first scene and the main menu run. The guest stands at the spawn;
// the reception waits for E. The night has run past its first ad break (due 30 s after the load
// at the reply's interval, over 7 s later), so each thing a night does now and then has happened
// once and what it keeps has reached its size. (Without a network the game asks again every
// ten seconds, which is a request's work and not a steady frame's.) Between frames the network
// is given the time it needs, as a headless run gives it, so the simulated clock does not leave
// a transfer in flight into the night.
struct Night {
    Night() {
        const std::filesystem::path data =
            std::filesystem::temp_directory_path() / ("hotel-bench-night-" + std::to_string(getpid()));
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        if (!server.Start((data / "server.requests").string())) return;
        Settings::Set("config-url", server.configUrl());
        EngineOptions options;
        options.assetsDir = HOTEL_ASSETS_DIR;
        options.dataDir = (data / "save").string();
        Engine::Boot(options);
        Debug::SetStandardErrorSink(false);
        Engine::LoadFirstScene();
        Run(5.0);
        SceneManager::LoadScene("FirstNight");
        Run(40.0);
    }
    ~Night() {
        Engine::Shutdown();
        Settings::Clear();
        server.Stop();
    }

    static void Run(double seconds) {
        HttpSystem* http = Systems::Get<HttpSystem>();
        for (int frames = int(std::ceil(seconds / Engine::options().frameStep - 1e-9)); frames > 0; --frames) {
            Engine::Step();
            while (http && http->busy()) {
                http->OnAfterRoutines();
                if (http->busy()) std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        }
    }

    bool ready(benchmark::State& state) const {
        if (server.error().empty()) return true;
        state.SkipWithError(server.error().c_str());
        return false;
    }

    bench::ConfigServer server;
};

void BM_NightFrame(benchmark::State& state) {
    Night night;
    if (!night.ready(state)) return;
    const uint64_t before = bench::AllocationCounter::count();
    bench::AllocationCounter::StartTrace();
    for (auto _ : state) Engine::Step();
    bench::AllocationCounter::StopTrace("BM_NightFrame");
    state.counters["allocations/frame"] =
        double(bench::AllocationCounter::count() - before) / double(state.iterations());
}
BENCHMARK(BM_NightFrame);

// The floor: one pass over the same scene's objects and their components.
void BM_NightObjectPass(benchmark::State& state) {
    Night night;
    if (!night.ready(state)) return;
    size_t components = 0;
    for (auto _ : state) {
        components = 0;
        for (GameObject* go : World::Current().objects()) {
            benchmark::DoNotOptimize(go->activeInHierarchy());
            for (const auto& c : go->components()) {
                benchmark::DoNotOptimize(&c->gameObject());
                ++components;
            }
        }
    }
    state.counters["objects"] = double(World::Current().objects().size());
    state.counters["components"] = double(components);
}
BENCHMARK(BM_NightObjectPass);

}  // namespace
}  // namespace engine
