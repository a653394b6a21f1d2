#include <benchmark/benchmark.h>

#include "Core/GameObject.h"
#include "Core/World.h"
#include "Engine/Engine.h"
#include "Support/AllocationCounter.h"
#include "Support/FirstNight.h"

namespace engine {
namespace {

bool Reached(const bench::FirstNight& night, benchmark::State& state) {
    if (night.error().empty()) return true;
    state.SkipWithError(night.error().c_str());
    return false;
}

// Floor: BM_NightObjectPass.
// Goal: at most 3 times the floor, 0 allocations a frame.
void BM_NightFrame(benchmark::State& state) {
    bench::FirstNight night;
    if (!Reached(night, state)) return;
    const uint64_t before = bench::AllocationCounter::count();
    bench::AllocationCounter::StartTrace();
    for (auto _ : state) Engine::Step();
    bench::AllocationCounter::StopTrace("BM_NightFrame");
    state.counters["allocations/frame"] =
        double(bench::AllocationCounter::count() - before) / double(state.iterations());
}
BENCHMARK(BM_NightFrame);

// The same night while the guest walks through the lobby and the host's animator runs.
// Floor: BM_NightObjectPass.
// Goal: at most 3 times the floor, 0 allocations a frame.
void BM_NightWalkingFrame(benchmark::State& state) {
    bench::FirstNight night;
    if (!Reached(night, state)) return;
    for (int frame = 0; frame < 180; ++frame) night.StepWalking();
    const uint64_t before = bench::AllocationCounter::count();
    bench::AllocationCounter::StartTrace();
    for (auto _ : state) night.StepWalking();
    bench::AllocationCounter::StopTrace("BM_NightWalkingFrame");
    state.counters["allocations/frame"] =
        double(bench::AllocationCounter::count() - before) / double(state.iterations());
}
BENCHMARK(BM_NightWalkingFrame);

// The floor: one pass over the same scene's objects and their components.
void BM_NightObjectPass(benchmark::State& state) {
    bench::FirstNight night;
    if (!Reached(night, state)) return;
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
