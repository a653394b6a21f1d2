#include "EngineTest.h"

#include <filesystem>
#include <stdexcept>

#include "ConfigServer.h"
#include "Core/Settings.h"
#include "Prefs/PlayerPrefs.h"

namespace engine::testing {

void EngineTest::SetUp() { BootWith(TestAssets(), TempDir("data")); }

void EngineTest::BootWith(const std::string& assetsDir, const std::string& dataDir) {
    EngineOptions options;
    options.assetsDir = assetsDir;
    options.dataDir = dataDir;
    // Capturing first, so what the boot itself logs is kept too.
    Debug::SetStandardErrorSink(false);
    Debug::StartCapture();
    // Tests never reach the network: the remote configuration is asked of a closed local port
    // unless a test names its own server.
    Settings::Set("config-url", kClosedConfigUrl);
    Engine::Boot(options);
}

void EngineTest::TearDown() {
    Engine::Shutdown();
    Debug::StopCapture();
    Debug::SetStandardErrorSink(true);
}

void EngineTest::Press(KeyCode key) {
    Input::QueueKey(key, true);
    Input::QueueKey(key, false);
}

GameObject& EngineTest::ObjectAt(std::string_view path, PathScope scope) {
    if (GameObject* found = SceneManager::FindByPath(path, scope)) return *found;
    throw std::runtime_error("no object at " + std::string(path));
}

std::string EngineTest::DeeplyNested(int levels, const std::string& rest) {
    std::string text = R"({"deep": )";
    for (int i = 0; i < levels; ++i) text += R"({"a": )";
    return text + "1" + std::string(std::size_t(levels), '}') + rest + "}";
}

std::string EngineTest::TempDir(const std::string& name) {
    // A save still being written into the folder would race its emptying.
    PlayerPrefs::Flush();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string test = info ? std::string(info->test_suite_name()) + "." + info->name() : "none";
    for (char& ch : test) {
        if (ch == '/') ch = '_';
    }
    const std::filesystem::path dir = std::filesystem::path(HOTEL_BINARY_DIR) / "test-tmp" / test / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

}  // namespace engine::testing
