/*
 * Polls input in Update and requests the next scene at most once.
 */
#include "Scripts/UI/MainMenuUi.h"

#include "Core/Types.h"
#include "Input/Input.h"
#include "Scenes/SceneManager.h"

namespace game {

void MainMenuUi::Update() {
    if (_once || !(engine::Input::anyKey() || engine::Input::touchCount() > 0)) return;
    // Set before the request, so an Update that still runs before the scene changes does not
    // repeat it.
    _once = true;
    engine::SceneManager::LoadScene("StartAnimation");
}

void MainMenuUi::Describe(engine::TypeBuilder<MainMenuUi>& t) { (void)t; }

ENGINE_REGISTER_TYPE(MainMenuUi, engine::Behaviour);

}  // namespace game
