/*
 * Applies the remote settings to the main menu's buttons and runs the update panel. Awake
 * registers the object in Show, and Start reads Show's flags once, so flags that change later do
 * not alter the buttons.
 */
#include "Scripts/Ads/GameSettings.h"

#include "Core/Application.h"
#include "Core/Log.h"
#include "Core/Types.h"
#include "Scripts/Ads/Apps_Images.h"
#include "Scripts/Ads/Show.h"
#include "Scripts/Core/AudioManager.h"
#include "Scripts/UI/MainMenuManager.h"

namespace game {
namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace

void GameSettings::Awake() {
    // Switches logging for the whole engine, not just for this object.
    engine::Debug::SetLogEnabled(showDebugLogs);
    Show::GameSettings = this;
}

void GameSettings::Start() {
    // The more-games button replaces the rate button. FeaturedGame is set by Apps_Images::Start;
    // while it is unset, the call on it does nothing.
    if (Show::Show_Featured) {
        SetActive(Apps_Images::FeaturedGame, true);
        SetActive(MoreGamesBtn, true);
        SetActive(RateUsBtn, false);
    }
    if (!Show::InReview) SetActive(CreditsBtn, true);
}

void GameSettings::PlayClick() {
    // Silent when there is no audio manager, so the panel handlers still work without one.
    if (AudioManager::Instance) AudioManager::Instance->PlaySimpleClickSfx();
}

void GameSettings::ShowUpdatePopup() {
    PlayClick();
    SetActive(UpdatePanel, true);
}

void GameSettings::OnClick_Later() {
    PlayClick();
    SetActive(UpdatePanel, false);
}

// Opens the game's link and leaves the update panel as it is.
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
