/*
 * Start launches a coroutine that sets a target of 60 frames per second, waits 0.1 s, then asks
 * LoadingScene for the main menu, or loads it directly when no loader exists.
 */
#include "Scripts/Core/SwitchScene.h"

#include "Core/Application.h"
#include "Core/Types.h"
#include "Scenes/SceneManager.h"
#include "Scripts/Core/LoadingScene.h"

namespace game {

void SwitchScene::Start() { StartCoroutine(Begin()); }

engine::Routine SwitchScene::Begin() {
    engine::Application::targetFrameRate = 60;
    co_await engine::Seconds(0.1);
    if (LoadingScene::Instance) {
        LoadingScene::Instance->LoadMainMenu();
        co_return;
    }
    engine::SceneManager::LoadScene(LoadingScene::MAIN_MENU);
}

ENGINE_REGISTER_TYPE(SwitchScene, engine::Behaviour);

}  // namespace game
