/*
 * Reads the active scene's name for tests to compare.
 */
#include "GameTest.h"

#include "Scenes/SceneManager.h"

namespace game {

std::string GameTest::ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }

}  // namespace game
