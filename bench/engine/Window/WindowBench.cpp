#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Core/Asset.h"
#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Engine/Engine.h"
#include "Input/Input.h"
#include "Rendering/MeshRenderer.h"
#include "Rendering/Volume.h"
#include "Rendering/VolumeProfile.h"
#include "Scenes/SceneManager.h"
#include "UI/Canvas.h"
#include "Window/Window.h"
#include "hotel/Script.h"
#include "hotel/ScriptPlayer.h"

namespace {

// The game in a hidden 1280 x 720 window: on the display, or SDL's offscreen driver without one.
struct WindowedGame {
    std::unique_ptr<engine::Window> window;

    explicit WindowedGame(const char* scene) {
        if (!engine::Window::DisplayAvailable()) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::Debug::SetStandardErrorSink(false);
        window = engine::Window::Open({1280, 720, "bench", false});
        if (!window) return;
        engine::EngineOptions options;
        options.assetsDir = HOTEL_ASSETS_DIR;
        options.dataDir = (std::filesystem::temp_directory_path() / "hotel-bench").string();
        engine::Engine::Boot(options);
        window->Attach();
        engine::SceneManager::LoadScene(scene);
        engine::Engine::StepFrames(30);
    }

    // False, the benchmark skipped, when no window could be opened.
    bool Ready(benchmark::State& state) const {
        if (window) return true;
        state.SkipWithError("no display and no offscreen OpenGL context");
        return false;
    }

    // Times whole frames, game and renderer, each shown in the window and finished by the driver;
    // items per second are frames per second.
    void TimeFrames(benchmark::State& state) const {
        for (auto _ : state) {
            engine::Engine::Step();
            window->Present();
            glFinish();
        }
        state.SetItemsProcessed(state.iterations());
    }

    ~WindowedGame() {
        engine::Engine::Shutdown();
        window.reset();
        engine::Debug::SetStandardErrorSink(true);
    }
};

// A whole frame of the first night, game and renderer, shown in the window; items per second
// are frames per second.
void BM_FirstNightFrame1280x720(benchmark::State& state) {
    WindowedGame game("FirstNight");
    if (!game.Ready(state)) return;
    game.TimeFrames(state);
}
BENCHMARK(BM_FirstNightFrame1280x720)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame through every post effect at once: the party's look (bloom, chromatic
// aberration, hue shift, grading, vignette) over the night's, which adds its film grain.
void BM_PartyLookFrame1280x720(benchmark::State& state) {
    WindowedGame game("FirstNight");
    if (!game.Ready(state)) return;
    for (const char* profile : {"Night", "Party"}) {
        auto* volume = engine::GameObject::Create(profile)->AddComponent<engine::Volume>();
        volume->profile = engine::Assets::Load<engine::VolumeProfile>(profile);
    }
    engine::Engine::StepFrames(2);
    game.TimeFrames(state);
}
BENCHMARK(BM_PartyLookFrame1280x720)->Unit(benchmark::kMillisecond)->UseRealTime();

// Where a look is seen from: a scene, the guest's spot and the point he turns to, the game seconds
// to let pass first (the chase's host runs in at 10 s), and whether every post effect is added.
struct Look {
    const char* name;
    const char* scene;
    engine::Vector3 at;
    engine::Vector3 facing;
    int framesBefore;
    bool everyEffect;
};

const Look kLooks[] = {
    {"Lobby", "FirstNight", {0, 1.1f, -12}, {0, 1.6f, -1.5f}, 0, false},
    {"Corridor", "SecondNight", {-14, 5.1f, 1}, {14, 5.5f, 1}, 0, false},
    {"StoreRoom", "SecondNight", {12, 1.1f, -12}, {13.5f, 0.3f, -17}, 0, false},
    {"WC", "ThirdNight", {-11, 1.1f, -12}, {-14, 0.5f, -18}, 0, false},
    // The guest walks into room 7 and the party room shows with the party's look over the night's.
    {"PartyRoom", "ThirdNight", {-12, 5.1f, 9}, {-12, 5, 12}, 0, true},
    {"Chase", "NightMare2", {0, 1.1f, 2}, {0, 1.6f, -19}, 11 * 60, false},
    {"LastNight", "FifthNight", {0, 1.1f, -16}, {0, 1.6f, 2}, 0, false},
    {"JumpScare", "JumpScare", {0, 0, 0}, {0, 0, 0}, 0, false},
};

// A point as a script writes it.
std::string Words(const engine::Vector3& p) {
    return std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z);
}

// Puts the guest there and faces the point with the runner's own script commands, so his body
// turns about the vertical and his view up or down, the look control told the new pitch, as in a
// scripted run. Empty, or why the script failed.
std::string Place(const Look& look) {
    if (!engine::GameObject::FindWithTag("Player") || !engine::GameObject::FindWithTag("MainCamera")) return "";
    hotel::ScriptPlayer script(
        hotel::Script::Parse("teleport " + Words(look.at) + "\nframes 2\nface " + Words(look.facing) + "\n", "place"));
    using Status = hotel::ScriptPlayer::Status;
    Status status = Status::Running;
    while ((status = script.BeforeFrame()) == Status::Running) engine::Engine::Step();
    return status == Status::Failed ? script.failure() : "";
}

std::string ShowLook(const Look& look) {
    engine::Engine::StepFrames(look.framesBefore);
    if (std::string failure = Place(look); !failure.empty()) return failure;
    if (look.everyEffect) {
        auto* volume = engine::GameObject::Create("Night")->AddComponent<engine::Volume>();
        volume->profile = engine::Assets::Load<engine::VolumeProfile>("Night");
    }
    engine::Engine::StepFrames(2);
    return "";
}

// BM_LookFrame1280x720: a whole frame of a look, game and renderer with every mesh renderer and
// label, shown in the window; items per second are frames per second, to set beside the 60 the
// game aims at. A fixed count of frames keeps each look where it is (the jump scare leaves after 3 s).
// BM_LookFloor1280x720, the floor of each look: the same frame, post effects and interface with
// no mesh renderer left to draw, so what the renderers cost is the difference.
void BM_Look1280x720(benchmark::State& state, const Look& look, bool floor) {
    WindowedGame game(look.scene);
    if (!game.Ready(state)) return;
    if (const std::string failure = ShowLook(look); !failure.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }
    if (floor) {
        for (engine::MeshRenderer* renderer : engine::GameObject::FindObjectsOfType<engine::MeshRenderer>())
            renderer->SetEnabled(false);
        engine::Engine::StepFrames(2);
    }
    game.TimeFrames(state);
    if (!floor) state.counters["drawn"] = double(game.window->device().scene().counts().drawn);
}

const bool lookBenchmarks = [] {
    for (const Look& look : kLooks) {
        for (const bool floor : {false, true}) {
            const std::string name = std::string(floor ? "BM_LookFloor1280x720/" : "BM_LookFrame1280x720/") + look.name;
            benchmark::RegisterBenchmark(name.c_str(), BM_Look1280x720, look, floor)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(120);
        }
    }
    return true;
}();

// The user-interface pass alone over the night with its pause menu open.
void BM_PauseMenuInterfacePass(benchmark::State& state) {
    WindowedGame game("FirstNight");
    if (!game.Ready(state)) return;
    engine::Input::QueueKey(engine::KeyCode::Escape, true);
    engine::Input::QueueKey(engine::KeyCode::Escape, false);
    engine::Engine::StepFrames(5);
    for (auto _ : state) {
        game.window->device().FinishFrame();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PauseMenuInterfacePass)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of the pass above: the same night with every canvas switched off, so the frame's
// end only binds, clears and finds nothing to draw.
void BM_InterfacePassFloor(benchmark::State& state) {
    WindowedGame game("FirstNight");
    if (!game.Ready(state)) return;
    std::vector<engine::Canvas*> roots;
    engine::Canvas::GetEnabledRoots(roots);
    for (engine::Canvas* canvas : roots) canvas->gameObject().SetActive(false);
    engine::Engine::StepFrames(2);
    for (auto _ : state) {
        game.window->device().FinishFrame();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InterfacePassFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
