#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Engine/Engine.h"
#include "Input/Input.h"
#include "Scenes/SceneManager.h"

namespace engine::testing {

// A fresh run of the program per test, with the log captured instead of printed.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Boots again with other assets (the tests' own folder by default).
    void BootWith(const std::string& assetsDir, const std::string& dataDir = "");

    static void Step(int frames = 1) { Engine::StepFrames(frames); }
    static void StepSeconds(double seconds) { Engine::StepSeconds(seconds); }
    // Down in the next frame, up in the one after.
    static void Press(KeyCode key);
    static bool Logged(const std::string& text) { return Debug::CapturedContains(text); }
    // The object at `path` (SceneManager::FindByPath); throws, naming the path, when there is none.
    static GameObject& ObjectAt(std::string_view path, PathScope scope = PathScope::LoadedScenes);

    // {"deep": {"a": {"a": ... 1}}} with objects nested `levels` deep and `rest` (", ..." members)
    // after it: an object that grows copies its members, the deep one recursively.
    static std::string DeeplyNested(int levels, const std::string& rest = "");

    static std::string TestAssets() { return std::string(HOTEL_TESTS_DIR) + "/engine/Assets"; }
    // A folder of its own for this test, emptied first.
    static std::string TempDir(const std::string& name);
};

}  // namespace engine::testing
