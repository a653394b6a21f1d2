#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "Core/GameObject.h"
#include "Core/Transform.h"
#include "EngineTest.h"
#include "Prefs/PlayerPrefs.h"
#include "Scenes/SceneManager.h"
#include "UI/UI.h"

namespace game {

// The game's own scenes and services: a run that starts in the first scene, as the player's does.
class FrontEndFixture : public engine::testing::EngineTest {
protected:
    // The guest answered the ad-consent question on an earlier launch, so its panel stays away.
    void SetUp() override {
        BootWith(HOTEL_ASSETS_DIR, TempDir("data"));
        engine::PlayerPrefs::SetInt("UserOptedOut", 0);
        engine::PlayerPrefs::Save();
    }

    // The first scene moves on to the menu; its transition has ended when this returns.
    static void BootToMenu() {
        engine::SceneManager::LoadScene("0_SwitchScene");
        StepSeconds(2.5);
        if (ActiveScene() != "MainMenu") throw std::runtime_error("the run did not reach the menu");
    }

    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }

    template <class T>
    static T& Component(std::string_view path) {
        T* component = ObjectAt(path).GetComponent<T>();
        if (!component) throw std::runtime_error("no component of the wanted type at " + std::string(path));
        return *component;
    }

    // Pressed and released in the next frame, as a finger would.
    static void Click(std::string_view path) {
        if (!engine::UI::Click(ObjectAt(path))) throw std::runtime_error(std::string(path) + " has no rectangle");
        Step(2);
    }

    static int Count(std::string_view text) {
        int n = 0;
        for (const engine::LogLine& line : engine::Debug::Captured()) n += line.text == text;
        return n;
    }
};

}  // namespace game
