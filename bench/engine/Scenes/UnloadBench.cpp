#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Core/Behaviour.h"
#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Core/Routine.h"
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

class Waiting : public Behaviour {
public:
    Routine Wait() {
        for (;;) co_await NextFrame();
    }
};

enum class Shape { Roots, ChildrenOfOneRoot, RootsRunningRoutines };

// Unloading a scene of `range(0)` objects, all roots, all children of one root, or roots each
// with a behaviour running a routine: each grows linearly with the objects.
void Unload(benchmark::State& state, Shape shape) {
    BootIntoEmptyScene();
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Transform* parent = shape == Shape::ChildrenOfOneRoot ? &GameObject::Create("Root")->transform() : nullptr;
        for (int i = 0; i < count; ++i) {
            GameObject* object = GameObject::Create("Object", parent);
            if (shape != Shape::RootsRunningRoutines) continue;
            auto* waiting = object->AddComponent<Waiting>();
            waiting->StartCoroutine(waiting->Wait());
        }
        state.ResumeTiming();
        SceneManager::LoadScene("Empty");
        // The stopped routines' frames go at the next frame's sweep: that is part of the unload.
        if (shape == Shape::RootsRunningRoutines) Engine::Step();
    }
    state.SetComplexityN(state.range(0));
    Engine::Shutdown();
}

void BM_UnloadRoots(benchmark::State& state) { Unload(state, Shape::Roots); }
void BM_UnloadChildrenOfOneRoot(benchmark::State& state) { Unload(state, Shape::ChildrenOfOneRoot); }
void BM_UnloadRootsRunningRoutines(benchmark::State& state) { Unload(state, Shape::RootsRunningRoutines); }
BENCHMARK(BM_UnloadRoots)->DenseRange(10000, 80000, 10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_UnloadChildrenOfOneRoot)->DenseRange(10000, 80000, 10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_UnloadRootsRunningRoutines)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
}  // namespace engine
