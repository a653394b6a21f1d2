#include "Scripts/UI/WarningTracker.h"

#include <string>
#include <utility>

#include "Animation/Animator.h"
#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Core/Types.h"
#include "Scenes/SceneManager.h"
#include "Scripts/Core/LoadingScene.h"
#include "UI/CanvasGroup.h"

namespace game {

void WarningTracker::Start() {
    if (Instance && Instance.TryGet() != this) {
        gameObject().SetActive(false);
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(&gameObject());
    const engine::Ref<WarningTracker> self(this);
    sceneLoadedToken = engine::SceneManager::sceneLoaded.AddListener(
        [self](engine::Scene scene, engine::LoadSceneMode) { self->UpdateWarning(scene.name()); });
}

// Once deactivated the overlay never listens again: it stays hidden for the rest of the run.
void WarningTracker::OnDisable() { engine::SceneManager::sceneLoaded.RemoveListener(sceneLoadedToken); }

void WarningTracker::UpdateWarning(const std::string& sceneName) {
    const bool intro = LoadingScene::Instance ? LoadingScene::Instance->IsStartScene(sceneName)
                                              : sceneName == LoadingScene::START_SCENE;
    if (intro && !alreadyShown) {
        gameObject().SetActive(true);
        alreadyShown = true;
        return;
    }
    gameObject().SetActive(false);
}

bool WarningTracker::IsVisible() const {
    const engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
    if (!group) engine::Debug::LogWarning("WarningTracker: \"" + gameObject().name + "\" has no canvas group");
    return group && group->alpha > 0.0f && gameObject().activeSelf();
}

void WarningTracker::PlayFade() {
    auto* animator = GetComponent<engine::Animator>();
    if (!animator) {
        engine::Debug::LogWarning("WarningTracker: \"" + gameObject().name + "\" has no animator to fade it");
        return;
    }
    animator->Play("Fade", -1, 0.0f);
}

void WarningTracker::InitOkButtonCallback(std::function<void()> a) {
    if (!ok) {
        engine::Debug::LogWarning("WarningTracker: \"" + gameObject().name +
                                  "\" has no OK button; going on without it");
        if (a) a();
        return;
    }
    ok->interactable = true;
    ok->onClick.RemoveAllListeners();
    const engine::Ref<engine::Button> button = ok;
    ok->onClick.AddListener([button, a = std::move(a)] {
        button->gameObject().SetActive(false);
        if (a) a();
    });
}

void WarningTracker::Describe(engine::TypeBuilder<WarningTracker>& t) {
    t.Field("ok", &WarningTracker::ok);
    t.Method("PlayFade", &WarningTracker::PlayFade);
}

ENGINE_REGISTER_TYPE(WarningTracker, engine::Behaviour);

}  // namespace game
