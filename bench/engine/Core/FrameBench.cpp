/*
 * Times one engine frame under three loads: 200 behaviours, 10,000 coroutines resumed each frame
 * and 10,000 coroutines on hour-long waits. Two floors do the comparable work by hand, calling the
 * same behaviours in a plain loop and resuming bare C++ coroutines without the engine. The engine
 * benchmarks boot, create their objects, take one untimed step, time further steps and shut down,
 * so none inherits objects from another.
 */
#include <benchmark/benchmark.h>

#include <coroutine>
#include <vector>

#include "Core/Behaviour.h"
#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Core/Routine.h"
#include "Core/Types.h"
#include "Engine/Engine.h"

namespace engine {
namespace {

// The clobber makes the compiler assume memory is read and written, so the bodies can't be dropped
// as empty work.
class Empty : public Behaviour {
public:
    void Update() override { benchmark::ClobberMemory(); }
    void LateUpdate() override { benchmark::ClobberMemory(); }
};

// Neither routine ever returns, so the number running stays at 10,000 for the whole measurement.
class Waiter : public Behaviour {
public:
    Routine Loop() {
        for (;;) co_await NextFrame();
    }
    Routine Sleep() {
        for (;;) co_await Seconds(3600.0);
    }
};

void Boot() {
    EngineOptions options;
    options.assetsDir = HOTEL_ASSETS_DIR;
    Engine::Boot(options);
    Debug::SetStandardErrorSink(false);
}

std::vector<Empty*> MakeBehaviours(int count) {
    std::vector<Empty*> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) out.push_back(GameObject::Create("B")->AddComponent<Empty>());
    return out;
}

// Floor: BM_BareLoopOf200Behaviours.
// Goal: at most 1.3 times the floor.
void BM_FrameOf200Behaviours(benchmark::State& state) {
    Boot();
    MakeBehaviours(200);
    // An untimed step keeps whatever only the first frame does out of the measurement.
    Engine::Step();
    for (auto _ : state) Engine::Step();
    Engine::Shutdown();
}
BENCHMARK(BM_FrameOf200Behaviours);

void BM_BareLoopOf200Behaviours(benchmark::State& state) {
    Boot();
    std::vector<Behaviour*> objects;
    // Held as base pointers, so the floor also makes its calls through Behaviour's virtual
    // methods.
    for (Empty* e : MakeBehaviours(200)) objects.push_back(e);
    for (auto _ : state) {
        for (Behaviour* b : objects) b->Update();
        for (Behaviour* b : objects) b->LateUpdate();
    }
    Engine::Shutdown();
}
BENCHMARK(BM_BareLoopOf200Behaviours);

// Floor: BM_Bare10000CoroutineResumes.
// Goal: at most 2 times the floor.
void BM_FrameResuming10000Routines(benchmark::State& state) {
    Boot();
    auto* w = GameObject::Create("W")->AddComponent<Waiter>();
    for (int i = 0; i < 10000; ++i) w->StartCoroutine(w->Loop());
    Engine::Step();
    for (auto _ : state) Engine::Step();
    state.SetItemsProcessed(state.iterations() * 10000);
    Engine::Shutdown();
}
BENCHMARK(BM_FrameResuming10000Routines);

// Routines whose timed waits are far from over: a frame should not visit them.
void BM_FrameWith10000RoutinesOnLongWaits(benchmark::State& state) {
    Boot();
    auto* w = GameObject::Create("W")->AddComponent<Waiter>();
    for (int i = 0; i < 10000; ++i) w->StartCoroutine(w->Sleep());
    Engine::Step();
    for (auto _ : state) Engine::Step();
    Engine::Shutdown();
}
BENCHMARK(BM_FrameWith10000RoutinesOnLongWaits);

// The least a coroutine can be. It starts suspended, so creating one runs none of its body, and
// the struct has no destructor, so whoever holds the handle must destroy it.
struct Bare {
    struct promise_type {
        Bare get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
};

Bare BareLoop() {
    for (;;) co_await std::suspend_always{};
}

void BM_Bare10000CoroutineResumes(benchmark::State& state) {
    std::vector<Bare> all;
    all.reserve(10000);
    for (int i = 0; i < 10000; ++i) all.push_back(BareLoop());
    for (auto _ : state) {
        // The first resume enters the body and runs to the first co_await; later ones go once
        // round the loop.
        for (Bare& b : all) b.handle.resume();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    // The loops never finish by themselves, so their frames are freed here.
    for (Bare& b : all) b.handle.destroy();
}
BENCHMARK(BM_Bare10000CoroutineResumes);

}  // namespace
}  // namespace engine
