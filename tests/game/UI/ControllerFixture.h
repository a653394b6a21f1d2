#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Core/GameObject.h"
#include "EngineTest.h"
#include "Scenes/SceneFile.h"
#include "Scenes/SceneManager.h"
#include "Scenes/Template.h"
#include "UI/UI.h"

namespace game {

// A night scene with nothing in it but the real "Controller" template, placed as the walker
// places it. The scenes are the game's names, each empty.
class ControllerFixture : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        BootWith(std::string(HOTEL_TESTS_DIR) + "/game/Assets", TempDir("data"));
        engine::SceneManager::LoadScene("FirstNight");
    }
    // The template and its bindings work without an error or a failed listener in the log.
    void TearDown() override {
        for (const engine::LogLine& line : engine::Debug::Captured()) {
            EXPECT_NE(line.type, engine::LogType::Error) << line.text;
            EXPECT_EQ(line.text.find("Event listener"), std::string::npos) << line.text;
        }
        EngineTest::TearDown();
    }

    static engine::GameObject* PlaceController() {
        const std::string path = std::string(HOTEL_ASSETS_DIR) + "/Prefabs/Controller.json";
        auto original = std::make_shared<engine::Template>();
        original->name = "Controller";
        original->file = path;
        original->document = engine::SceneFile::ReadFile(path);
        return engine::Instantiate(original);
    }

    // An object of the placed template by its path below the template's root.
    static engine::GameObject& Part(engine::GameObject& controller, std::string_view path) {
        engine::Transform* found = controller.transform().Find(path);
        if (!found) throw std::runtime_error("no " + std::string(path) + " in the template");
        return found->gameObject();
    }

    template <class T>
    static T& Part(engine::GameObject& controller, std::string_view path) {
        T* component = Part(controller, path).GetComponent<T>();
        if (!component) throw std::runtime_error("no component of the wanted type at " + std::string(path));
        return *component;
    }

    static void Click(engine::GameObject& controller, std::string_view path) {
        engine::UI::Click(Part(controller, path));
    }
};

}  // namespace game
