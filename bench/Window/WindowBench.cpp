#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "Core/Asset.h"
#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Engine/Engine.h"
#include "Input/Input.h"
#include "Rendering/Volume.h"
#include "Rendering/VolumeProfile.h"
#include "Scenes/SceneManager.h"
#include "UI/Canvas.h"
#include "Window/Window.h"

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
    if (!game.window) {
        state.SkipWithError("no display and no offscreen OpenGL context");
        return;
    }
    for (auto _ : state) {
        engine::Engine::Step();
        game.window->Present();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FirstNightFrame1280x720)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame through every post effect at once: the party's look (bloom, chromatic
// aberration, hue shift, grading, vignette) over the night's, which adds its film grain.
void BM_PartyLookFrame1280x720(benchmark::State& state) {
    WindowedGame game("FirstNight");
    if (!game.window) {
        state.SkipWithError("no display and no offscreen OpenGL context");
        return;
    }
    for (const char* profile : {"Night", "Party"}) {
        auto* volume = engine::GameObject::Create(profile)->AddComponent<engine::Volume>();
        volume->profile = engine::Assets::Load<engine::VolumeProfile>(profile);
    }
    engine::Engine::StepFrames(2);
    for (auto _ : state) {
        engine::Engine::Step();
        game.window->Present();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PartyLookFrame1280x720)->Unit(benchmark::kMillisecond)->UseRealTime();

// The user-interface pass alone over the night with its pause menu open.
void BM_PauseMenuInterfacePass(benchmark::State& state) {
    WindowedGame game("FirstNight");
    if (!game.window) {
        state.SkipWithError("no display and no offscreen OpenGL context");
        return;
    }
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
    if (!game.window) {
        state.SkipWithError("no display and no offscreen OpenGL context");
        return;
    }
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
