#include "hotel/Runner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "Audio/AudioMixer.h"
#include "Audio/OpenAlOutput.h"
#include "Core/Application.h"
#include "Core/Asset.h"
#include "Core/BootOptions.h"
#include "Core/Log.h"
#include "Core/LogText.h"
#include "Core/Settings.h"
#include "Core/System.h"
#include "Engine/Engine.h"
#include "Net/HttpSystem.h"
#include "Scenes/SceneManager.h"
#include "Time/Time.h"
#include "UI/Screen.h"
#include "hotel/DataFolderLock.h"
#include "hotel/DesktopWindow.h"
#include "hotel/Narrator.h"
#include "hotel/RunnerOptions.h"
#include "hotel/Script.h"
#include "hotel/ScriptPlayer.h"

#ifndef HOTEL_ASSETS_DIR
#define HOTEL_ASSETS_DIR "Assets"
#endif

namespace hotel {
namespace {

constexpr int kOk = 0;
constexpr int kExpectationFailed = 1;
constexpr int kBadInput = 2;

std::string AssetsFolder(const RunnerOptions& o) {
    if (!o.assetsDir.empty()) return o.assetsDir;
    if (const char* env = std::getenv("HOTEL_ASSETS"); env && *env) return env;
    if (std::filesystem::exists("Assets/build.json")) return "Assets";
    return HOTEL_ASSETS_DIR;
}

int Refuse(const std::string& message) {
    std::fprintf(stderr, "hotel: %s\n", message.c_str());
    return kBadInput;
}

// The game's name and version, as its build settings give them.
int PrintVersion(const std::string& assets) {
    engine::Assets::SetRoot(assets);
    std::printf("%s %s\n", engine::Application::productName().c_str(), engine::Application::version().c_str());
    return kOk;
}

// Headless runs go as fast as they can; a window paces to it.
void ReportFrameRateTarget(int& reported) {
    if (engine::Application::targetFrameRate == reported) return;
    reported = engine::Application::targetFrameRate;
    engine::Debug::Log("Frame-rate target: " + std::to_string(reported));
}

// The simulated clock would race far ahead of any real server: between frames a headless run
// waits for the transfers in flight, so the network answers within the same game time whatever
// the machine's load, and a scripted run stays repeatable.
void WaitForNetwork(engine::HttpSystem* http) {
    if (http) http->Settle();
}

// A window for play when asked for, or by default on a display when no script drives the run;
// a hidden one (SDL's offscreen driver where there is no display) only to take a screenshot.
// Null when the run stays headless. A script plays a window as it plays headless: the player's
// devices are left out.
std::unique_ptr<DesktopWindow> OpenWindow(const RunnerOptions& o, bool& interactive) {
    interactive = o.window || (!o.headless && o.script.empty() && DesktopWindow::DisplayAvailable());
    if (!interactive && o.screenshot.empty()) return nullptr;
    if (!interactive && !DesktopWindow::DisplayAvailable()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    DesktopWindow::Options options;
    options.visible = interactive;
    options.width = o.width;
    options.height = o.height;
    options.fullscreen = o.fullscreen && interactive;
    options.playerInput = o.script.empty();
    auto window = DesktopWindow::Open(options);
    if (!window) interactive = false;
    return window;
}

// On the simulated clock a window shows the frames as fast as they are game time.
int PaceRate() {
    const engine::EngineOptions& options = engine::Engine::options();
    if (options.simulatedClock) return int(std::lround(1.0 / options.frameStep));
    return engine::Application::targetFrameRate;
}

// In the background, as a phone's, the sound holds; the time away is no frame's time.
void HoldInTheBackground(DesktopWindow& window, std::shared_ptr<engine::AudioOutput> sound) {
    window.SetBackgroundListener([sound = std::move(sound)](bool background) {
        if (sound) sound->Suspend(background);
        if (!background) engine::Engine::ResumeFromBackground();
    });
}

int Loop(const RunnerOptions& o, std::optional<ScriptPlayer>& player, DesktopWindow* window, bool interactive) {
    int frameRateTarget = engine::Application::targetFrameRate;
    std::optional<Narrator> narrator;
    if (o.narrate) narrator.emplace(stdout);
    // The systems live from the boot to the shutdown.
    engine::HttpSystem* http =
        engine::Engine::options().simulatedClock ? engine::Systems::Get<engine::HttpSystem>() : nullptr;
    for (;;) {
        ReportFrameRateTarget(frameRateTarget);
        if (window) window->PumpEvents();
        if (player) {
            switch (player->BeforeFrame()) {
                case ScriptPlayer::Status::Running:
                    break;
                case ScriptPlayer::Status::Finished:
                case ScriptPlayer::Status::Quit:
                    return kOk;
                case ScriptPlayer::Status::Failed:
                    engine::Debug::LogError(player->failure());
                    std::fprintf(stderr, "hotel: %s\n", engine::LogText::Escape(player->failure()).c_str());
                    return kExpectationFailed;
            }
        }
        WaitForNetwork(http);
        engine::Engine::Step();
        if (narrator) narrator->Observe();
        if (window) window->Present();
        if (interactive) window->Pace(PaceRate());
        if (engine::Application::quitRequested()) return kOk;
        if (o.seconds && engine::Time::unscaledTime() + 1e-6 >= *o.seconds) return kOk;
    }
}

}  // namespace

int Runner::Run(const std::vector<std::string>& args) {
    const ParsedOptions parsed = ParseOptions(args);
    if (!parsed.error.empty()) return Refuse(parsed.error + "\n" + UsageText());
    const RunnerOptions& o = parsed.options;
    if (o.help) {
        std::fputs(HelpText().c_str(), stdout);
        return kOk;
    }
    if (o.version) return PrintVersion(AssetsFolder(o));
    std::optional<ScriptPlayer> player;
    try {
        if (!o.script.empty()) player.emplace(Script::Load(o.script));
    } catch (const ScriptError& e) {
        return Refuse(engine::LogText::Escape(e.what()));
    }
    const std::string assets = AssetsFolder(o);
    if (!std::filesystem::exists(assets + "/build.json")) return Refuse("no build list at " + assets + "/build.json");
    if (!o.configUrl.empty()) engine::Settings::Set("config-url", o.configUrl);

    DataFolderLock lock;
    if (const std::string error = lock.Acquire(engine::BootOptions::DataFolderFor(o.dataDir)); !error.empty()) {
        return Refuse(error);
    }
    // After the hold: a second run refused its data folder leaves the first one's log alone.
    if (!o.logFile.empty() && !engine::Debug::OpenFileSink(o.logFile))
        return Refuse("cannot write the log " + o.logFile);
    if (o.quiet) engine::Debug::SetStandardErrorSink(false);
    bool interactive = false;
    std::unique_ptr<DesktopWindow> window = OpenWindow(o, interactive);
    if (!o.screenshot.empty() && !window) return Refuse("--screenshot needs a display or SDL's offscreen driver");
    engine::EngineOptions options;
    options.assetsDir = assets;
    options.dataDir = o.dataDir;
    // A script counts game time the same way in a window as headless.
    options.simulatedClock = !interactive || player.has_value();
    engine::Engine::Boot(options);
    if (window) window->Attach();
    if (!window) engine::Screen::SetResolution(o.width, o.height);
    // Sound goes with a window shown; headless and screenshot runs keep the silent mixer.
    if (interactive) {
        std::shared_ptr<engine::AudioOutput> sound = engine::OpenAlOutput::OpenDevice();
        engine::AudioMixer::SetOutput(sound);
        HoldInTheBackground(*window, sound);
    }
    if (player) {
        engine::Debug::StartCapture();
        if (window)
            player->SetScreenshooter([&window](const std::string& path) { return window->WriteScreenshot(path); });
    }
    if (player) {
        try {
            player->script().CheckScenes(engine::SceneManager::buildList());
        } catch (const ScriptError& e) {
            engine::Engine::Shutdown();
            engine::AudioMixer::SetOutput(nullptr);
            return Refuse(e.what());
        }
    }
    if (!engine::Engine::LoadFirstScene()) {
        engine::Engine::Shutdown();
        engine::AudioMixer::SetOutput(nullptr);
        return Refuse("the first scene of the build list could not be loaded");
    }
    int code = Loop(o, player, window.get(), interactive);
    if (!o.screenshot.empty() && !window->WriteScreenshot(o.screenshot) && code == kOk) code = kBadInput;
    engine::Engine::Shutdown();
    engine::AudioMixer::SetOutput(nullptr);
    window.reset();
    engine::Debug::CloseFileSink();
    return code;
}

}  // namespace hotel
