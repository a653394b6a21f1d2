/*
 * Start instantiates the "ADS" resource. Play, registered by name in Describe, hands over to
 * LoadingScene, whose Instance must be set by then.
 */
#include "Scripts/Core/LogoToMenu.h"

#include "Core/Types.h"
#include "Scenes/Template.h"
#include "Scripts/Core/LoadingScene.h"

namespace game {

void LogoToMenu::Start() { engine::Instantiate(engine::Resources::Load("ADS")); }

void LogoToMenu::Play() { LoadingScene::Instance->LoadMainMenu(); }

void LogoToMenu::Describe(engine::TypeBuilder<LogoToMenu>& t) { t.Method("Play", &LogoToMenu::Play); }

ENGINE_REGISTER_TYPE(LogoToMenu, engine::Behaviour);

}  // namespace game
