#include <benchmark/benchmark.h>

#include <filesystem>

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Core/Settings.h"
#include "Core/World.h"
#include "Engine/Engine.h"
#include "Scenes/SceneManager.h"
#include "Support/AllocationCounter.h"

namespace engine {
namespace {

// The first night a few seconds after it loaded, reached as a player reaches it: from the first
// scene through the main menu. The guest stands at the spawn; the reception waits for E.
// The simulated clock runs frames far faster than any network answers, so a remote-config
// request to a name that takes the machine's resolver milliseconds to refuse would stay in
// flight through thousands of frames, and so through most of the run; like the tests, the game
// asks a local port that refuses at once, as a phone without a network does.
struct Night {
    Night() {
        const std::filesystem::path data = std::filesystem::temp_directory_path() / "hotel-bench-night";
        std::filesystem::remove_all(data);
        Settings::Set("config-url", "http://127.0.0.1:1/TovoZudiz1Android/config.php");
        EngineOptions options;
        options.assetsDir = HOTEL_ASSETS_DIR;
        options.dataDir = data.string();
        Engine::Boot(options);
        Debug::SetStandardErrorSink(false);
        Engine::LoadFirstScene();
        Engine::StepSeconds(5.0);
        SceneManager::LoadScene("FirstNight");
        Engine::StepSeconds(3.0);
    }
    ~Night() {
        Engine::Shutdown();
        Settings::Clear();
    }
};

void BM_NightFrame(benchmark::State& state) {
    Night night;
    const uint64_t before = bench::AllocationCounter::count();
    for (auto _ : state) Engine::Step();
    state.counters["allocations/frame"] =
        double(bench::AllocationCounter::count() - before) / double(state.iterations());
}
BENCHMARK(BM_NightFrame);

// The floor: one pass over the same scene's objects and their components.
void BM_NightObjectPass(benchmark::State& state) {
    Night night;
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
