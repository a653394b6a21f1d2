/*
 * Connects the main menu's buttons and update panel with the settings that Show publishes as
 * statics. On waking, the object hands itself to Show, and on start it reads the settings as they
 * stand. A reply that comes later reaches the same buttons and panel through that reference.
 */
#include "Scripts/Ads/GameSettings.h"

#include "Core/Application.h"
#include "Core/Log.h"
#include "Core/Types.h"
#include "Scripts/Ads/Apps_Images.h"
#include "Scripts/Ads/Show.h"
#include "Scripts/Core/AudioManager.h"
#include "Scripts/Core/ScenePart.h"
#include "Scripts/UI/MainMenuManager.h"

namespace game {
void GameSettings::Awake() {
    engine::Debug::SetLogEnabled(showDebugLogs);
    Show::GameSettings = this;
}

// Covers a reply applied before this menu started; Show::Apply covers one that arrives afterwards.
// With Show_Featured false, the featured, more-games and rate objects keep the state they already
// have.
void GameSettings::Start() {
    if (Show::Show_Featured) {
        ScenePart::SetActive(Apps_Images::FeaturedGame, true);
        ScenePart::SetActive(MoreGamesBtn, true);
        ScenePart::SetActive(RateUsBtn, false);
    }
    if (!Show::InReview) ScenePart::SetActive(CreditsBtn, true);
}

void GameSettings::PlayClick() {
    if (AudioManager::Instance) AudioManager::Instance->PlaySimpleClickSfx();
}

void GameSettings::ShowUpdatePopup() {
    PlayClick();
    ScenePart::SetActive(UpdatePanel, true);
}

void GameSettings::OnClick_Later() {
    PlayClick();
    ScenePart::SetActive(UpdatePanel, false);
}

// Leaves the panel open, so the player finds it again on coming back from the link.
void GameSettings::OnClick_Update() {
    const std::string link = MainMenuManager::GameLink();
    engine::Debug::Log("Update: opening " + link);
    engine::Application::OpenURL(link);
}

void GameSettings::Describe(engine::TypeBuilder<GameSettings>& t) {
    t.Field("MoreGamesBtn", &GameSettings::MoreGamesBtn);
    t.Field("RateUsBtn", &GameSettings::RateUsBtn);
    t.Field("CreditsBtn", &GameSettings::CreditsBtn);
    t.Field("UpdatePanel", &GameSettings::UpdatePanel);
    t.Field("showDebugLogs", &GameSettings::showDebugLogs);
    t.Method("ShowUpdatePopup", &GameSettings::ShowUpdatePopup);
    t.Method("OnClick_Later", &GameSettings::OnClick_Later);
    t.Method("OnClick_Update", &GameSettings::OnClick_Update);
}

ENGINE_REGISTER_TYPE(GameSettings, engine::Behaviour);

}  // namespace game
