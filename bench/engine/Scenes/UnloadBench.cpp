#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Engine/Engine.h"
#include "Scenes/SceneManager.h"

namespace engine {
namespace {

// A run whose build list holds one empty scene, so a load costs only the unload before it. Per
// process: benchmarks of other worktrees run beside this one on the same machine.
void BootIntoEmptyScene() {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("hotel-bench-unload-" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "assets/Scenes");
    std::ofstream(root / "assets/build.json") << R"({"scenes": ["Empty"]})";
    std::ofstream(root / "assets/Scenes/Empty.json") << R"({"objects": []})";
    EngineOptions options;
    options.assetsDir = (root / "assets").string();
    options.dataDir = (root / "data").string();
    Engine::Boot(options);
    Debug::SetStandardErrorSink(false);
    Engine::LoadFirstScene();
}

// Unloading a scene of `range(0)` objects, all roots or all children of one root: both grow
// linearly with the objects.
void Unload(benchmark::State& state, bool roots) {
    BootIntoEmptyScene();
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Transform* parent = roots ? nullptr : &GameObject::Create("Root")->transform();
        for (int i = 0; i < count; ++i) GameObject::Create("Object", parent);
        state.ResumeTiming();
        SceneManager::LoadScene("Empty");
    }
    state.SetComplexityN(state.range(0));
    Engine::Shutdown();
}

void BM_UnloadRoots(benchmark::State& state) { Unload(state, true); }
void BM_UnloadChildrenOfOneRoot(benchmark::State& state) { Unload(state, false); }
BENCHMARK(BM_UnloadRoots)->DenseRange(10000, 80000, 10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_UnloadChildrenOfOneRoot)->DenseRange(10000, 80000, 10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
}  // namespace engine
