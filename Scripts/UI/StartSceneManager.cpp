#include "Scripts/UI/StartSceneManager.h"

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Core/Types.h"
#include "Scenes/SceneManager.h"
#include "Scripts/Core/AudioManager.h"
#include "Scripts/Core/LoadingScene.h"
#include "Scripts/UI/FadeManager.h"
#include "Scripts/UI/WarningTracker.h"

namespace game {

void StartSceneManager::Start() { StartCoroutine(Intro()); }

engine::Routine StartSceneManager::Intro() {
    co_await engine::Seconds(0.1f);
    if (m_Playable) m_Playable->Play();
    co_await engine::Seconds(0.1f);
    if (m_Playable) m_Playable->Pause();
    if (!FadeManager::Instance) {
        engine::Debug::LogWarning("StartSceneManager: no fade object in the intro; going on without the fade-in");
        AfterFadeIn();
        co_return;
    }
    const engine::Ref<StartSceneManager> self(this);
    FadeManager::Instance->Play(
        false, [self] { self->AfterFadeIn(); }, fadeDuration);
}

void StartSceneManager::AfterFadeIn() {
    const engine::Ref<WarningTracker>& overlay = WarningTracker::Instance;
    if (!overlay) engine::Debug::LogWarning("StartSceneManager: no warning overlay in this run; the intro goes on");
    if (overlay && overlay->IsVisible()) {
        const engine::Ref<StartSceneManager> self(this);
        overlay->InitOkButtonCallback([self] { self->InitStartScene(); });
        return;
    }
    InitStartScene();
}

void StartSceneManager::InitStartScene() {
    if (m_StartSceneButton) {
        const engine::Ref<StartSceneManager> self(this);
        m_StartSceneButton->onClick.AddListener([self] { self->OnStartButtonClicked(); });
        m_StartSceneButton->interactable = false;
    } else {
        engine::Debug::LogWarning("StartSceneManager: m_StartSceneButton is not set; the intro cannot be left");
    }
    const engine::Ref<WarningTracker>& overlay = WarningTracker::Instance;
    if (overlay) overlay->PlayFade();
    if (!m_Playable) {
        engine::Debug::LogWarning("StartSceneManager: m_Playable is not set; the start button arms at once");
        StartCoroutine(ArmStartButton(0.0f));
        return;
    }
    m_Playable->Resume();
    StartCoroutine(ArmStartButton(float(m_Playable->duration())));
}

engine::Routine StartSceneManager::ArmStartButton(float seconds) {
    co_await engine::Seconds(seconds);
    if (m_StartSceneButton) m_StartSceneButton->interactable = true;
}

// The button stays interactable after the press; the latch keeps it to one answer.
void StartSceneManager::OnStartButtonClicked() {
    if (clickedOnce) return;
    if (AudioManager::Instance) AudioManager::Instance->PlayOneShot(AudioManager::AudioSourceType::UI, clickSound);
    clickedOnce = true;
    if (FadeManager::Instance) FadeManager::Instance->Play(true, nullptr, 0.5f);
    StartCoroutine(LoadFirstNight());
}

engine::Routine StartSceneManager::LoadFirstNight() {
    co_await engine::Seconds(0.5f);
    if (!LoadingScene::Instance) {
        engine::Debug::LogWarning("StartSceneManager: no scene loader; loading FirstNight directly");
        engine::SceneManager::LoadScene(LoadingScene::FIRST_NIGHT);
        co_return;
    }
    LoadingScene::Instance->LoadFirstNight(false);
}

void StartSceneManager::Describe(engine::TypeBuilder<StartSceneManager>& t) {
    t.Field("m_Playable", &StartSceneManager::m_Playable);
    t.Field("m_StartSceneButton", &StartSceneManager::m_StartSceneButton);
    t.Field("clickSound", &StartSceneManager::clickSound);
    t.Field("fadeDuration", &StartSceneManager::fadeDuration);
}

ENGINE_REGISTER_TYPE(StartSceneManager, engine::Behaviour);

}  // namespace game
