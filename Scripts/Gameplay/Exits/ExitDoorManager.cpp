#include "Scripts/Gameplay/Exits/ExitDoorManager.h"

#include "Core/Log.h"
#include "Core/Types.h"
#include "Physics/Collider.h"
#include "Scenes/SceneManager.h"
#include "Scripts/Core/LoadingScene.h"
#include "Scripts/Core/ScenePart.h"
#include "Scripts/Player/UICanvasControllerInput.h"
#include "Tween/Tween.h"

namespace game {
namespace {

// The ending comes through the loader that was there when E was pressed; without one the guest
// still gets out, by a direct load.
void LoadEnding(const engine::Ref<LoadingScene>& loader) {
    if (loader) {
        loader->LoadEndingScene();
        return;
    }
    engine::Debug::LogError("ExitDoorManager: no scene loader; loading EndingCinematic directly");
    engine::SceneManager::LoadScene(LoadingScene::ENDING_CINEMATIC);
}

}  // namespace

// A kill on an earlier visit of the night does not open it: the host stands again when the night
// starts again, since his death is not saved.
void ExitDoorManager::Start() {
    ScenePart::Check(*this, "ExitDoorManager", "m_InteractAnimator", bool(m_InteractAnimator));
    ScenePart::Check(*this, "ExitDoorManager", "m_ExitGlobalVolume", bool(m_ExitGlobalVolume));
    canExit = false;
}

void ExitDoorManager::OnTriggerEnter(engine::Collider& other) {
    // `canExit` is read at the moment of entry, so a guest already standing here when it is raised
    // has to step out and in again.
    if (!other.CompareTag("Player") || !canExit) return;
    isInside = true;
    ScenePart::SetBool(m_InteractAnimator, "FadeIn", true);
}

void ExitDoorManager::OnTriggerExit(engine::Collider& other) {
    // Leaving does not ask for `canExit`, so the prompt also goes when the exit was shut
    // meanwhile.
    if (other.CompareTag("Player")) Leave();
}

void ExitDoorManager::Leave() {
    isInside = false;
    ScenePart::SetBool(m_InteractAnimator, "FadeIn", false);
}

void ExitDoorManager::Update() {
    // `canExit` is tested again because it can drop while the guest stands inside.
    if (!UICanvasControllerInput::KeyE() || !isInside || !canExit || interacted) return;
    // Set before the fade starts, so a second press during those 3 s cannot start another one.
    interacted = true;
    ScenePart::SetBool(m_InteractAnimator, "FadeIn", false);
    engine::Debug::Log("Player Win's");
    // The callbacks hold their own references to the loader and the volume and do not reach
    // through `this`.
    const engine::Ref<LoadingScene> loader = LoadingScene::Instance;
    const engine::Ref<engine::Volume> volume = m_ExitGlobalVolume;
    engine::Tween::FromTo(
        [volume](float weight) {
            // With no volume set the tween still runs its full time, so the ending is loaded all
            // the same.
            if (volume) volume->weight = weight;
        },
        0.0f, 1.0f, kFadeSeconds)
        .SetLink(gameObject())
        .OnComplete([loader] { LoadEnding(loader); });
}

void ExitDoorManager::Describe(engine::TypeBuilder<ExitDoorManager>& t) {
    t.Field("m_InteractAnimator", &ExitDoorManager::m_InteractAnimator);
    t.Field("m_ExitGlobalVolume", &ExitDoorManager::m_ExitGlobalVolume);
    t.Field("isInside", &ExitDoorManager::isInside);
    t.Field("interacted", &ExitDoorManager::interacted);
}

ENGINE_REGISTER_TYPE(ExitDoorManager, engine::Behaviour);

}  // namespace game
