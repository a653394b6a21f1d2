#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Audio/AudioClip.h"
#include "Core/Behaviour.h"
#include "Core/Event.h"
#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "Core/Statics.h"
#include "Scenes/Scene.h"
#include "Scripts/Core/LoadingScene.h"
#include "Scripts/UI/UI_Button.h"
#include "UI/Button.h"

namespace game {

// The main menu's controller: New Game (behind a warning when a saved game would be replaced),
// Continue to the last scene played, the side panels, Rate and Share. One per main-menu scene.
class MainMenuManager : public engine::Behaviour {
public:
    // The application's identifier, used by both share actions; empty until a menu is created,
    // read through AppId() in the meantime.
    static inline engine::Static<std::string> app_id{""};
    // The store page opened by Rate and the update panel; the remote configuration may replace
    // it. Empty means the page of the build settings, read through GameLink().
    static inline engine::Static<std::string> game_link{""};

    static std::string AppId();
    static std::string GameLink();

    void MoreGames();
    void RemoveAdsPanel();
    void CreditsPanel();
    void RateUs();
    static void Rate();
    static void Share();
    static void SaveLastScenePlayed(const std::string& scene);

    void Awake() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<MainMenuManager>& t);

private:
    void Init();
    void OnSceneLoaded(engine::Scene scene);
    void OnNewGameButtonClicked();
    void OnContinueButtonClicked();
    void OnWarningNewGameButtonClicked();
    void ShowWarningPanel(bool show);
    // The fade to black and the New Game clip, then the intro; a confirmed warning first clears
    // the saved game.
    void StartNewGame(bool clearSavedGame);
    void OpenPanel(const engine::Ref<engine::GameObject>& panel, const char* name);
    // The stored last scene when Continue can load it: a scene of the build list that may be
    // resumed. Anything else is logged and gives an empty name.
    std::string ResumableLastScene() const;
    static void SetButton(const engine::Ref<UI_Button>& button, bool on, const char* name);

    engine::Ref<UI_Button> m_NewGameButton;
    engine::Ref<UI_Button> m_ContinueButton;
    engine::Ref<engine::Button> m_WarningNewGameButton;
    engine::Ref<engine::Button> m_WarningContinueButton;
    engine::Ref<engine::GameObject> m_WarningPanel;
    engine::Ref<engine::GameObject> m_MoreGamesPanel;
    engine::Ref<engine::GameObject> m_RemoveAdsPanel;
    engine::Ref<engine::GameObject> m_CreditsPanel;
    std::shared_ptr<engine::AudioClip> m_NewGameAudioClip;
    // The scenes that hold the last-scene saver.
    std::vector<std::string> resumableScenes{LoadingScene::FIRST_NIGHT,  LoadingScene::SECOND_NIGHT,
                                             LoadingScene::THIRD_NIGHT,  LoadingScene::THIRD_MID_NIGHT,
                                             LoadingScene::FOURTH_NIGHT, LoadingScene::FIFTH_NIGHT};
    bool init = false;
    engine::ListenerToken sceneLoadedToken;

    static constexpr const char* LAST_SCENE_PLAYED = "LASTSCENEPLAYED";
};

}  // namespace game
