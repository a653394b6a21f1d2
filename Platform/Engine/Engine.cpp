/*
 * Keeps the engine's single state and drives a run from it. Booting resets the static services and
 * builds a fresh world, each step takes one clock reading and passes control through the world,
 * the systems and the scene manager in a fixed sequence, and shutdown takes the world and systems
 * down. Boot must come before any step, because a step uses the world directly.
 */
#include "Engine/Engine.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <typeinfo>

#include "Core/Application.h"
#include "Core/Asset.h"
#include "Core/BootOptions.h"
#include "Core/Guard.h"
#include "Core/LayerMask.h"
#include "Core/Log.h"
#include "Core/MainThread.h"
#include "Core/Statics.h"
#include "Core/System.h"
#include "Core/World.h"
#include "Input/Input.h"
#include "Scenes/SceneManager.h"
#include "Time/Time.h"

namespace engine {
namespace {

struct EngineState {
    EngineOptions options;
    std::unique_ptr<World> world;
    double fixedAccumulator = 0.0;
    double simulatedRealtime = 0.0;
    double lastRealtime = 0.0;
    std::chrono::steady_clock::time_point started;
};

EngineState& State() {
    static EngineState state;
    return state;
}

// A system that throws loses that hook for the frame; the others and the frame go on. The
// system's name is looked up only when it threw.
template <class F>
void ForEachSystem(System::Hook which, const char* hook, F&& f) {
    for (System* system : Systems::with(which)) {
        System& s = *system;
        try {
            f(s);
        } catch (...) {
            Guard::Report(typeid(s).name(), hook, std::current_exception());
        }
    }
}

// On the simulated clock every call moves time forward, so a frame calls this only once: with a
// frameStep of 0.02, three calls return 0.02, 0.04 and 0.06. The wall clock is merely read, as
// seconds since boot.
double NextRealtime(EngineState& s) {
    if (s.options.simulatedClock) return s.simulatedRealtime += s.options.frameStep;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - s.started).count();
}

}  // namespace

void Engine::Boot(const EngineOptions& options) {
    if (booted()) Shutdown();
    EngineState& s = State();
    s.options = options;
    BootOptions::Set(options);
    s.fixedAccumulator = 0.0;
    s.simulatedRealtime = 0.0;
    s.lastRealtime = 0.0;
    s.started = std::chrono::steady_clock::now();
    Debug::Reset();
    Time::Reset();
    Application::Reset();
    Application::SetDesktopOpener(!options.simulatedClock);
    Input::Reset();
    LayerMask::Reset();
    MainThread::Clear();
    Assets::SetRoot(options.assetsDir);
    Assets::ClearCache();
    s.world = std::make_unique<World>();
    SceneManager::Reset();
    Statics::ResetAll();
    Systems::CreateAll();
    const std::string buildList = options.assetsDir + "/build.json";
    if (std::filesystem::exists(buildList)) SceneManager::LoadBuildList(buildList);
}

void Engine::Shutdown() {
    EngineState& s = State();
    if (!s.world) return;
    // Objects go first, while the world and the systems still exist for their teardown. The
    // pointer is cleared after both, so booted() stays true until then.
    s.world->DestroyAll();
    Systems::DestroyAll();
    s.world.reset();
    Assets::ClearCache();
}

bool Engine::booted() { return State().world != nullptr; }

const EngineOptions& Engine::options() { return BootOptions::current(); }

void Engine::Step() {
    EngineState& s = State();
    World& world = *s.world;
    SceneManager::SetInFrame(true);

    // On the wall clock a frame lasts as long as the last one really took.
    const double now = NextRealtime(s);
    Time::BeginFrame(s.options.simulatedClock ? s.options.frameStep : now - s.lastRealtime, now);
    s.lastRealtime = now;

    Input::BeginFrame(Time::unscaledDeltaTime());
    ForEachSystem(System::kOnInput, "OnInput", [](System& system) { system.OnInput(); });

    s.fixedAccumulator += Time::deltaTime();
    // The tolerance grants a step when rounding leaves the sum a hair below kFixedStep. What
    // remains carries over to later frames: after 2.5 steps' worth of time, two steps run and half
    // a step is kept.
    while (s.fixedAccumulator + 1e-9 >= kFixedStep) {
        s.fixedAccumulator -= kFixedStep;
        ForEachSystem(System::kOnFixedStep, "OnFixedStep",
                      [](System& system) { system.OnFixedStep(float(kFixedStep)); });
    }

    world.RunStarts();
    world.RunUpdates();

    world.scheduler().RunWaits();
    MainThread::Drain();
    ForEachSystem(System::kOnAfterRoutines, "OnAfterRoutines", [](System& system) { system.OnAfterRoutines(); });

    Guard::Run("SceneManager", "scene loads", [] { SceneManager::ProcessLoads(); });

    world.RunLateUpdates();

    ForEachSystem(System::kOnRender, "OnRender", [](System& system) { system.OnRender(); });
    world.RunGUI();
    world.scheduler().RunEndOfFrame();

    world.FlushDestroyed();
    SceneManager::SetInFrame(false);
}

void Engine::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

// Rounds up to whole frames: at a frameStep of 0.02, 0.05 seconds takes 3 frames. Subtracting 1e-9
// keeps a quotient such as 50.0000000001 from costing a 51st frame.
void Engine::StepSeconds(double seconds) { StepFrames(int(std::ceil(seconds / State().options.frameStep - 1e-9))); }

void Engine::ResumeFromBackground() {
    EngineState& s = State();
    // Moves only the reference point for the next delta. The simulated clock is left out because
    // reading it would advance it.
    if (!s.options.simulatedClock) s.lastRealtime = NextRealtime(s);
}

bool Engine::LoadFirstScene() {
    if (SceneManager::sceneCountInBuildSettings() == 0) {
        Debug::LogError("The build list names no scene");
        return false;
    }
    const std::string first = SceneManager::buildList().front();
    SceneManager::LoadScene(first);
    // Success is judged by whether the active scene now carries the requested name.
    return SceneManager::GetActiveScene().name() == first;
}

}  // namespace engine
