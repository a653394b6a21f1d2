/*
 * Takes the player from the menu scene's load to a chosen scene. Awake wires the main buttons and
 * a scene-loaded listener; it is that listener which decides whether New Game and Continue can be
 * pressed. Both choices depend on the stored last scene: its presence puts a warning before New
 * Game, and Continue loads it only if ResumableLastScene accepts it. The fade, audio, save and
 * loading services are checked before use, and a missing one is skipped or bypassed so that the
 * menu still leads into the game.
 */
#include "Scripts/UI/MainMenuManager.h"

#include <algorithm>

#include "Core/Application.h"
#include "Core/Log.h"
#include "Core/Types.h"
#include "Prefs/PlayerPrefs.h"
#include "Scenes/SceneManager.h"
#include "Scripts/Ads/Apps_Images.h"
#include "Scripts/Core/AudioManager.h"
#include "Scripts/Core/SaveTasks.h"
#include "Scripts/UI/FadeManager.h"
#include "Scripts/UI/StoreLinks.h"

namespace game {

std::string MainMenuManager::AppId() {
    const std::string& id = app_id;
    return id.empty() ? engine::Application::identifier() : id;
}

// The fallback takes the application's identifier directly rather than app_id, so it does not
// depend on a menu having been created.
std::string MainMenuManager::GameLink() {
    const std::string& link = game_link;
    return link.empty() ? StoreLinks::DetailsLink(engine::Application::identifier()) : link;
}

void MainMenuManager::Awake() {
    app_id = engine::Application::identifier();
    Init();
}

void MainMenuManager::Init() {
    // A second pass would add the listeners again, and one press would then run its handler twice.
    if (init) return;
    init = true;
    const engine::Ref<MainMenuManager> self(this);
    if (m_NewGameButton) m_NewGameButton->onClick.AddListener([self] { self->OnNewGameButtonClicked(); });
    if (m_ContinueButton) m_ContinueButton->onClick.AddListener([self] { self->OnContinueButtonClicked(); });
    // Loads are reported after the scene's objects exist and before their first frame, so this
    // hears the load of its own menu scene.
    sceneLoadedToken = engine::SceneManager::sceneLoaded.AddListener(
        [self](engine::Scene scene, engine::LoadSceneMode) { self->OnSceneLoaded(scene); });
}

// The event belongs to the scene manager and outlasts this menu; a listener left on it would still
// be called on later loads.
void MainMenuManager::OnDestroy() { engine::SceneManager::sceneLoaded.RemoveListener(sceneLoadedToken); }

void MainMenuManager::OnSceneLoaded(engine::Scene scene) {
    // Loads of other scenes are reported here too. Without a loader the scene cannot be
    // recognised, and the buttons stay as the scene set them.
    if (!LoadingScene::Instance || !LoadingScene::Instance->IsMainMenuScene(scene.name())) return;
    // StartNewGame fades this source out, so a return to the menu has to bring it back.
    if (AudioManager::Instance) AudioManager::Instance->RestoreAudioSource(AudioManager::AudioSourceType::Music);
    // The key is tested first, so a player with nothing stored gets Continue off without the
    // warning that ResumableLastScene logs.
    const bool stored = engine::PlayerPrefs::HasKey(LAST_SCENE_PLAYED);
    SetButton(m_ContinueButton, stored && !ResumableLastScene().empty(), "m_ContinueButton");
    SetButton(m_NewGameButton, true, "m_NewGameButton");
    engine::Debug::Log("Tesssssssst !!!!!!!!!!!!");
}

void MainMenuManager::SetButton(const engine::Ref<UI_Button>& button, bool on, const char* name) {
    if (!button) {
        engine::Debug::LogWarning(std::string("MainMenuManager: ") + name + " is not set");
        return;
    }
    button->SetInteractable(on);
}

std::string MainMenuManager::ResumableLastScene() const {
    std::string scene = engine::PlayerPrefs::GetString(LAST_SCENE_PLAYED);
    const bool listed = std::find(resumableScenes.begin(), resumableScenes.end(), scene) != resumableScenes.end();
    // Both tests are needed: a listed scene that is absent from the build has an index below 0 and
    // is refused as well.
    if (listed && engine::SceneManager::GetBuildIndexByName(scene) >= 0) return scene;
    engine::Debug::LogWarning("MainMenuManager: the last scene played, \"" + scene +
                              "\", is not a scene the game can resume; Continue stays off");
    return "";
}

void MainMenuManager::OnNewGameButtonClicked() {
    // Off at once, so that a second press cannot start another new game while the fade and the
    // clip run.
    SetButton(m_NewGameButton, false, "m_NewGameButton");
    const engine::Ref<MainMenuManager> self(this);
    if (m_WarningNewGameButton) {
        m_WarningNewGameButton->onClick.AddListener([self] { self->OnWarningNewGameButtonClicked(); });
    }
    if (m_WarningContinueButton) {
        m_WarningContinueButton->onClick.AddListener([self] { self->OnContinueButtonClicked(); });
    }
    engine::Debug::Log("New Game");
    if (AudioManager::Instance) {
        AudioManager::Instance->PlayOneShot(AudioManager::AudioSourceType::UI,
                                            AudioManager::Instance->m_ButtonClickClip);
    }
    // The presence of the key decides, not whether its scene can be resumed: a name that Continue
    // refuses still brings up the warning. From here the panel's own buttons carry on.
    if (engine::PlayerPrefs::HasKey(LAST_SCENE_PLAYED)) {
        ShowWarningPanel(true);
        return;
    }
    StartNewGame(false);
}

void MainMenuManager::OnWarningNewGameButtonClicked() {
    ShowWarningPanel(false);
    StartNewGame(true);
}

void MainMenuManager::StartNewGame(bool clearSavedGame) {
    // Under the fade the menu is still there: a Continue now would race the clip's end, which
    // clears the stay that Continue is loading.
    SetButton(m_ContinueButton, false, "m_ContinueButton");
    if (FadeManager::Instance) {
        // Play turns a duration that is not above 0 into 1 s, so -1 darkens the panel from opacity
        // 0 to 1 in 1 s, as long as the music's fade below. No callback is passed, because the end
        // of the clip, not of the fade, moves the game on.
        FadeManager::Instance->Play(true, nullptr, -1.0f);
    } else {
        engine::Debug::LogWarning("MainMenuManager: no fade object in the menu; New Game goes on without the fade");
    }
    // The clearing waits in here with the load, so the saved game survives if the application
    // closes before the clip ends. Only the flag is captured, so the step does not need this menu.
    auto toIntro = [clearSavedGame] {
        if (clearSavedGame) {
            if (SaveTasks::Instance) {
                SaveTasks::Instance->ClearData();
            } else {
                engine::Debug::LogWarning("MainMenuManager: no progress store; the saved progress stays");
            }
            // With the key gone, the next menu keeps Continue off and New Game skips the warning,
            // until a scene stores its name again. It is saved before the load starts, so a quit
            // during the load cannot bring the old name back.
            engine::PlayerPrefs::DeleteKey(LAST_SCENE_PLAYED);
            engine::PlayerPrefs::Save();
        }
        if (!LoadingScene::Instance) {
            engine::Debug::LogWarning("MainMenuManager: no scene loader; loading StartScene directly");
            engine::SceneManager::LoadScene(LoadingScene::START_SCENE);
            return;
        }
        LoadingScene::Instance->LoadStartScene(false);
    };
    if (!AudioManager::Instance) {
        engine::Debug::LogWarning("MainMenuManager: no audio service; New Game goes on without its clip");
        // No clip will end to trigger the step, so it runs now, without waiting for the fade.
        toIntro();
        return;
    }
    AudioManager::Instance->FadeOutAudioSource(AudioManager::AudioSourceType::Music, 1.0f);
    AudioManager::Instance->PlayOneShot(AudioManager::AudioSourceType::UI, m_NewGameAudioClip, toIntro);
}

// Serves both the menu's Continue and the warning's, hence the panel is hidden first. The name is
// checked again because the warning also opens for a stored name that had kept the menu's Continue
// off.
void MainMenuManager::OnContinueButtonClicked() {
    ShowWarningPanel(false);
    const std::string scene = ResumableLastScene();
    if (scene.empty()) {
        // Whichever button led here, the player keeps a way into the game.
        SetButton(m_ContinueButton, false, "m_ContinueButton");
        SetButton(m_NewGameButton, true, "m_NewGameButton");
        return;
    }
    SetButton(m_ContinueButton, false, "m_ContinueButton");
    engine::Debug::Log("Continue Button Clicked");
    if (!LoadingScene::Instance) {
        engine::Debug::LogWarning("MainMenuManager: no scene loader; loading " + scene + " directly");
        engine::SceneManager::LoadScene(scene);
        return;
    }
    LoadingScene::Instance->LoadLevel(scene, true);
}

void MainMenuManager::ShowWarningPanel(bool show) {
    if (m_WarningPanel) m_WarningPanel->SetActive(show);
}

void MainMenuManager::OpenPanel(const engine::Ref<engine::GameObject>& panel, const char* name) {
    // The click sounds before the check, so a press is heard even when its panel is not set.
    if (AudioManager::Instance) AudioManager::Instance->PlaySimpleClickSfx();
    if (!panel) {
        engine::Debug::LogWarning(std::string("MainMenuManager: ") + name + " is not set");
        return;
    }
    panel->SetActive(true);
}

// The featured-apps panel that the remote configuration fills lives with it for the whole run;
// the scene's own panel stands in while there is none.
void MainMenuManager::MoreGames() {
    if (Apps_Images::MoreGamesPanel) {
        OpenPanel(Apps_Images::MoreGamesPanel, "Apps_Images.MoreGamesPanel");
        return;
    }
    OpenPanel(m_MoreGamesPanel, "m_MoreGamesPanel");
}

void MainMenuManager::RemoveAdsPanel() { OpenPanel(m_RemoveAdsPanel, "m_RemoveAdsPanel"); }

void MainMenuManager::CreditsPanel() { OpenPanel(m_CreditsPanel, "m_CreditsPanel"); }

void MainMenuManager::RateUs() { Rate(); }

void MainMenuManager::Rate() {
    if (AudioManager::Instance) AudioManager::Instance->PlaySimpleClickSfx();
    const std::string link = GameLink();
    engine::Debug::Log("Rate: opening " + link);
    engine::Application::OpenURL(link);
}

// The link is built from AppId(), not GameLink(): a replaced game_link changes what Rate opens but
// not what is shared.
void MainMenuManager::Share() {
    const std::string& subject = engine::Application::productName();
    StoreLinks::Share(subject, StoreLinks::ShareText() + "\n" + StoreLinks::DetailsLink(AppId()));
}

// Stores the name unchecked; ResumableLastScene judges it when it is read. Being static, it can be
// called from scenes that have no menu.
void MainMenuManager::SaveLastScenePlayed(const std::string& scene) {
    engine::PlayerPrefs::SetString(LAST_SCENE_PLAYED, scene);
    engine::PlayerPrefs::Save();
}

// The New Game, Continue and warning handlers are not listed, as they are attached in code; the
// methods below are the ones bound by name.
void MainMenuManager::Describe(engine::TypeBuilder<MainMenuManager>& t) {
    t.Field("m_NewGameButton", &MainMenuManager::m_NewGameButton);
    t.Field("m_ContinueButton", &MainMenuManager::m_ContinueButton);
    t.Field("m_WarningNewGameButton", &MainMenuManager::m_WarningNewGameButton);
    t.Field("m_WarningContinueButton", &MainMenuManager::m_WarningContinueButton);
    t.Field("m_WarningPanel", &MainMenuManager::m_WarningPanel);
    t.Field("m_MoreGamesPanel", &MainMenuManager::m_MoreGamesPanel);
    t.Field("m_RemoveAdsPanel", &MainMenuManager::m_RemoveAdsPanel);
    t.Field("m_CreditsPanel", &MainMenuManager::m_CreditsPanel);
    t.Field("m_NewGameAudioClip", &MainMenuManager::m_NewGameAudioClip);
    t.Field("resumableScenes", &MainMenuManager::resumableScenes);
    t.Method("MoreGames", &MainMenuManager::MoreGames);
    t.Method("RemoveAdsPanel", &MainMenuManager::RemoveAdsPanel);
    t.Method("CreditsPanel", &MainMenuManager::CreditsPanel);
    t.Method("RateUs", &MainMenuManager::RateUs);
    t.Method("Share", &MainMenuManager::Share);
}

ENGINE_REGISTER_TYPE(MainMenuManager, engine::Behaviour);

}  // namespace game
