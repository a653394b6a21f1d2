/*
 * Shows and unlocks the cursor when its object starts, and quits the application when the method
 * registered by name for the button is called.
 */
#include "Scripts/UI/ExitGame.h"

#include "Core/Application.h"
#include "Core/Types.h"
#include "Services/Cursor.h"

namespace game {

void ExitGame::Start() {
    engine::Cursor::visible = true;
    engine::Cursor::lockState = engine::CursorLockMode::None;
}

void ExitGame::ExitGameFake() { engine::Application::Quit(); }

void ExitGame::Describe(engine::TypeBuilder<ExitGame>& t) { t.Method("ExitGameFake", &ExitGame::ExitGameFake); }

ENGINE_REGISTER_TYPE(ExitGame, engine::Behaviour);

}  // namespace game
