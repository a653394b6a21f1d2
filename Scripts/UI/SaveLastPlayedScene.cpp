/*
 * Stores the active scene's name when its object starts, for the main menu's Continue to read
 * later.
 */
#include "Scripts/UI/SaveLastPlayedScene.h"

#include <string>

#include "Core/Log.h"
#include "Core/Types.h"
#include "Scenes/SceneManager.h"
#include "Scripts/UI/MainMenuManager.h"

namespace game {

void SaveLastPlayedScene::Start() {
    // This is the active scene, not necessarily the one that holds this object.
    const std::string scene = engine::SceneManager::GetActiveScene().name();
    MainMenuManager::SaveLastScenePlayed(scene);
    engine::Debug::Log("Last Scene Saved: " + scene);
}

ENGINE_REGISTER_TYPE(SaveLastPlayedScene, engine::Behaviour);

}  // namespace game
