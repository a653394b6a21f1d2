/*
 * Brings the engine to a settled first night and tears it down again. The constructor needs its
 * order: the server first, its address in the settings next, and only then the boot.
 */
#include "Support/FirstNight.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "Core/Log.h"
#include "Core/Settings.h"
#include "Core/System.h"
#include "Engine/Engine.h"
#include "Input/Input.h"
#include "Net/HttpSystem.h"
#include "Prefs/PlayerPrefs.h"
#include "Scenes/SceneManager.h"
#include "Support/ClosedNetwork.h"

namespace bench {

FirstNight::FirstNight() {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("hotel-bench-night-" + std::to_string(getpid()));
    data_ = data.string();
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    // Without a server nothing is booted, and error() holds the reason.
    if (!server_.Start((data / "server.requests").string())) return;
    engine::Settings::Set("config-url", server_.ConfigUrl());
    engine::EngineOptions options;
    options.assetsDir = HOTEL_ASSETS_DIR;
    options.dataDir = (data / "save").string();
    engine::Engine::Boot(options);
    engine::Debug::SetStandardErrorSink(false);
    engine::Engine::LoadFirstScene();
    Run(5.0);
    engine::SceneManager::LoadScene("FirstNight");
    Run(40.0);
    // The saves made on the way are written by now, so their writing is not counted in a frame.
    engine::PlayerPrefs::Flush();
}

FirstNight::~FirstNight() {
    engine::Engine::Shutdown();
    // The setting outlives this object, so it goes back to the closed port for later benchmarks.
    UseClosedNetwork();
    server_.Stop();
    std::error_code ignored;
    std::filesystem::remove_all(data_, ignored);
}

void FirstNight::Run(double seconds) {
    auto* http = engine::Systems::Get<engine::HttpSystem>();
    // Part of a frame counts as a whole one, but the small subtraction absorbs rounding: a
    // quotient of 250.0000000001 gives 250 frames, not 251.
    for (int frames = int(std::ceil(seconds / engine::Engine::options().frameStep - 1e-9)); frames > 0; --frames) {
        engine::Engine::Step();
        if (http) http->Settle();
    }
}

void FirstNight::StepWalking() {
    constexpr int kFramesEachWay = 30;
    // The override is set only at the turns: frame 0 sets 1, frame 30 sets -1, frame 60 sets 1
    // again.
    if (walked_ % kFramesEachWay == 0)
        engine::Input::SetAxisOverride("Vertical", (walked_ / kFramesEachWay) % 2 == 0 ? 1.0f : -1.0f);
    ++walked_;
    engine::Engine::Step();
}

}  // namespace bench
