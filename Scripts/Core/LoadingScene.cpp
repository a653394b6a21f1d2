/*
 * Changes scenes through LoadLevel, which drops a request while isLoading is set, fades the music
 * and picks one of two coroutines. The coroutine raises isLoading when it starts and clears it
 * when it ends. The loader object is kept across scene loads, so a coroutine begun in the old
 * scene can finish in the new one.
 */
#include "Scripts/Core/LoadingScene.h"

#include <algorithm>
#include <filesystem>

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Core/Types.h"
#include "Scenes/SceneManager.h"
#include "Scripts/Core/AudioManager.h"

namespace game {

void LoadingScene::Awake() {
    if (Instance && Instance.TryGet() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(&gameObject());
}

bool LoadingScene::IsAdBreakScene(const std::string& name) const {
    return std::find(adBreakScenes.begin(), adBreakScenes.end(), name) != adBreakScenes.end();
}

void LoadingScene::LoadLevel(const std::string& sceneName, bool transition) {
    if (isLoading) return;
    // Loading the main menu leaves the music alone; any other target, including a reload of the
    // current level, fades it out over 1 s.
    if (!IsMainMenuScene(sceneName) && AudioManager::Instance) {
        AudioManager::Instance->FadeOutAudioSource(AudioManager::AudioSourceType::Music, 1.0f);
    }
    StartCoroutine(transition ? LoadAsynchronously(sceneName) : LoadAsynchronouslyInstant(sceneName));
}

// The name is taken by value: LoadMainMenu, for one, passes a temporary string that is gone before
// the coroutine ends.
engine::Routine LoadingScene::LoadAsynchronously(std::string sceneName) {
    isLoading = true;
    engine::Debug::Log("Loading Scene !");
    // Without a panel the instant load does the work and also clears isLoading, so nothing is left
    // to do here.
    if (!transitionPanel) {
        co_await LoadAsynchronouslyInstant(sceneName);
        co_return;
    }
    // The panel is inactive between loads and has to be switched on before its animator can play.
    transitionPanel->gameObject().SetActive(true);
    transitionPanel->Play(IN);
    co_await engine::Seconds(transitionDuration);
    co_await engine::SceneManager::LoadSceneAsync(sceneName);
    // Tested again after the load, since the panel may have gone with the old scene.
    if (transitionPanel) transitionPanel->Play(OUT);
    co_await engine::Seconds(transitionDuration);
    if (transitionPanel) transitionPanel->gameObject().SetActive(false);
    // Cleared only after the closing animation, so requests made during it are still dropped.
    isLoading = false;
}

engine::Routine LoadingScene::LoadAsynchronouslyInstant(std::string sceneName) {
    isLoading = true;
    engine::Debug::Log("Loading Scene Instant !");
    co_await engine::SceneManager::LoadSceneAsync(sceneName);
    isLoading = false;
}

void LoadingScene::LoadNextScene() {
    const int next = engine::SceneManager::GetActiveScene().buildIndex() + 1;
    // With 12 scenes in the build, index 11 gives 12 and leads to the main menu; an index of -1
    // gives 0 and leads there as well.
    if (next <= 0 || next >= engine::SceneManager::sceneCountInBuildSettings()) {
        LoadLevel(MAIN_MENU, true);
        return;
    }
    const std::string path = engine::SceneManager::GetScenePathByBuildIndex(next);
    // LoadLevel works with names, so the folder and extension are removed: "Levels/FirstNight.ext"
    // becomes "FirstNight".
    LoadLevel(std::filesystem::path(path).stem().string(), true);
}

void LoadingScene::Reload(bool transition) {
    // Repeats LoadLevel's test because the load without a transition does not pass through
    // LoadLevel.
    if (isLoading) return;
    if (AudioManager::Instance) AudioManager::Instance->PlaySimpleClickSfx();
    const std::string name = engine::SceneManager::GetActiveScene().name();
    if (transition) {
        LoadLevel(name, true);
        return;
    }
    engine::SceneManager::LoadSceneAsync(name);
}

// The scene lists and isLoading are not registered, so they start from the defaults in the header.
void LoadingScene::Describe(engine::TypeBuilder<LoadingScene>& t) {
    t.Field("transitionPanel", &LoadingScene::transitionPanel);
    t.Field("transitionDuration", &LoadingScene::transitionDuration);
    t.Method("LoadMainMenu", &LoadingScene::LoadMainMenu);
    t.Method("LoadStartScene", &LoadingScene::LoadStartScene);
    t.Method("LoadFirstNight", &LoadingScene::LoadFirstNight);
    t.Method("LoadSecondNight", &LoadingScene::LoadSecondNight);
    t.Method("LoadNightmare", &LoadingScene::LoadNightmare);
    t.Method("LoadThirdNight", &LoadingScene::LoadThirdNight);
    t.Method("LoadThirdMidNight", &LoadingScene::LoadThirdMidNight);
    t.Method("LoadFourthNight", &LoadingScene::LoadFourthNight);
    t.Method("LoadFifthNight", &LoadingScene::LoadFifthNight);
    t.Method("LoadEndingScene", &LoadingScene::LoadEndingScene);
    t.Method("LoadJumpscare", &LoadingScene::LoadJumpscare);
    t.Method("LoadNextScene", &LoadingScene::LoadNextScene);
    t.Method("Reload", &LoadingScene::Reload);
}

ENGINE_REGISTER_TYPE(LoadingScene, engine::Behaviour);

}  // namespace game
