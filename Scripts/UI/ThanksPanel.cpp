#include "Scripts/UI/ThanksPanel.h"

#include "Core/Application.h"
#include "Core/Log.h"
#include "Core/Types.h"
#include "Scripts/Core/LoadingScene.h"
#include "Scripts/UI/MainMenuManager.h"
#include "Scripts/UI/StoreLinks.h"

namespace game {

void ThanksPanel::OpenStorePage() {
    const std::string page = StoreLinks::IndieStorePage();
    engine::Debug::Log("ThanksPanel: opening " + page);
    engine::Application::OpenURL(page);
}

void ThanksPanel::ShareApp() { MainMenuManager::Share(); }

void ThanksPanel::MainMenu() {
    if (!LoadingScene::Instance) {
        engine::Debug::LogWarning("ThanksPanel: no scene loader; the main menu is not loaded");
        return;
    }
    LoadingScene::Instance->LoadMainMenu();
}

void ThanksPanel::RateUs() { MainMenuManager::Rate(); }

void ThanksPanel::Describe(engine::TypeBuilder<ThanksPanel>& t) {
    t.Field("rightSide", &ThanksPanel::rightSide);
    t.Method("OpenStorePage", &ThanksPanel::OpenStorePage);
    t.Method("ShareApp", &ThanksPanel::ShareApp);
    t.Method("MainMenu", &ThanksPanel::MainMenu);
    t.Method("RateUs", &ThanksPanel::RateUs);
}

ENGINE_REGISTER_TYPE(ThanksPanel, engine::Behaviour);

}  // namespace game
