#include "hotel/Runner.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "Core/Application.h"
#include "Core/BootOptions.h"
#include "Core/Log.h"
#include "Core/Settings.h"
#include "Core/System.h"
#include "Engine/Engine.h"
#include "Net/HttpSystem.h"
#include "Time/Time.h"
#include "hotel/DataFolderLock.h"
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

// Headless runs go as fast as they can; the log tells what a window would pace to.
void ReportFrameRateTarget(int& reported) {
    if (engine::Application::targetFrameRate == reported) return;
    reported = engine::Application::targetFrameRate;
    engine::Debug::Log("Frame-rate target: " + std::to_string(reported));
}

// The simulated clock would race far ahead of any real server: between frames a headless run
// waits for the transfers in flight (each bounded by its own time-out), so the network answers
// within the same game time whatever the machine's load, and a scripted run stays repeatable.
void WaitForNetwork() {
    auto* http = engine::Systems::Get<engine::HttpSystem>();
    while (http && http->busy()) {
        http->OnAfterRoutines();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

int Loop(const RunnerOptions& o, std::optional<ScriptPlayer>& player) {
    int frameRateTarget = engine::Application::targetFrameRate;
    std::optional<Narrator> narrator;
    if (o.narrate) narrator.emplace(stdout);
    for (;;) {
        ReportFrameRateTarget(frameRateTarget);
        if (player) {
            switch (player->BeforeFrame()) {
                case ScriptPlayer::Status::Running:
                    break;
                case ScriptPlayer::Status::Finished:
                case ScriptPlayer::Status::Quit:
                    return kOk;
                case ScriptPlayer::Status::Failed:
                    engine::Debug::LogError(player->failure());
                    std::fprintf(stderr, "hotel: %s\n", player->failure().c_str());
                    return kExpectationFailed;
            }
        }
        if (engine::Engine::options().simulatedClock) WaitForNetwork();
        engine::Engine::Step();
        if (narrator) narrator->Observe();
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
        std::fputs(UsageText(), stdout);
        return kOk;
    }
    std::optional<ScriptPlayer> player;
    try {
        if (!o.script.empty()) player.emplace(Script::Load(o.script));
    } catch (const ScriptError& e) {
        return Refuse(e.what());
    }
    const std::string assets = AssetsFolder(o);
    if (!std::filesystem::exists(assets + "/build.json")) return Refuse("no build list at " + assets + "/build.json");
    if (!o.logFile.empty() && !engine::Debug::OpenFileSink(o.logFile))
        return Refuse("cannot write the log " + o.logFile);
    if (!o.configUrl.empty()) engine::Settings::Set("config-url", o.configUrl);

    DataFolderLock lock;
    if (const std::string error = lock.Acquire(engine::BootOptions::DataFolderFor(o.dataDir)); !error.empty()) {
        return Refuse(error);
    }
    engine::EngineOptions options;
    options.assetsDir = assets;
    options.dataDir = o.dataDir;
    engine::Engine::Boot(options);
    if (player) engine::Debug::StartCapture();
    if (!engine::Engine::LoadFirstScene()) {
        engine::Engine::Shutdown();
        return Refuse("the first scene of the build list could not be loaded");
    }
    const int code = Loop(o, player);
    engine::Engine::Shutdown();
    engine::Debug::CloseFileSink();
    return code;
}

}  // namespace hotel
