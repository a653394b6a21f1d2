#include "Scripts/UI/PostProcessingSettings.h"

#include <vector>

#include "Core/GameObject.h"
#include "Core/Statics.h"
#include "Core/Types.h"
#include "Prefs/PlayerPrefs.h"
#include "Rendering/Camera.h"
#include "Rendering/Volume.h"
#include "Scenes/SceneManager.h"
#include "Scripts/UI/IntensityValue.h"
#include "Services/SystemInfo.h"

namespace game {

using engine::SceneManager;

namespace {

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

}  // namespace

bool PostProcessingSettings::IsEnabled() {
    const int fallback = DefaultPostProcessingEnabled() ? 1 : 0;
    return engine::PlayerPrefs::GetInt(SaveboxKey, fallback) == 1;
}

void PostProcessingSettings::SetIsEnabled(bool value) {
    IntensityValue::PostProcessing = value;
    engine::PlayerPrefs::SetInt(SaveboxKey, value ? 1 : 0);
    engine::PlayerPrefs::Save();
    Apply(value);
}

// The volumes and cameras on active objects, read from their own lists rather than found by a
// search of every object; the volumes are listed before any is switched, as switching runs callbacks.
void PostProcessingSettings::Apply(bool enabled) {
    std::vector<engine::Volume*> volumes;
    for (engine::Volume* volume : engine::Volume::all()) {
        if (volume->gameObject().activeInHierarchy()) volumes.push_back(volume);
    }
    for (engine::Volume* volume : volumes) volume->SetEnabled(enabled);
    for (engine::Camera* camera : engine::Camera::all()) {
        if (camera->gameObject().activeInHierarchy()) camera->renderPostProcessing = enabled;
    }
}

bool PostProcessingSettings::DefaultPostProcessingEnabled() { return !IsWeakAndroidDevice(); }

// A size or count the device reports as 0 or below tells nothing, so it does not make it weak.
bool PostProcessingSettings::IsWeakAndroidDevice() {
    return InRange(engine::SystemInfo::systemMemorySize(), 1, 4096) ||
           InRange(engine::SystemInfo::graphicsMemorySize(), 1, 2048) ||
           InRange(engine::SystemInfo::processorCount(), 1, 6);
}

void PostProcessingSettings::Initialize() {
    SceneManager::sceneLoaded.RemoveListener(initializeListener_);
    IntensityValue::PostProcessing = IsEnabled();
    SceneManager::sceneLoaded.RemoveListener(sceneLoadedListener_);
    sceneLoadedListener_ = SceneManager::sceneLoaded.AddListener(&PostProcessingSettings::OnSceneLoaded);
    Apply(IntensityValue::PostProcessing);
}

void PostProcessingSettings::OnSceneLoaded(engine::Scene, engine::LoadSceneMode) {
    Apply(IntensityValue::PostProcessing);
    PostProcessingApplyRunner::Run(ApplyAfterSceneStart());
}

engine::Routine PostProcessingSettings::ApplyAfterSceneStart() {
    co_await engine::NextFrame();
    Apply(IntensityValue::PostProcessing);
}

void PostProcessingSettings::PostProcessingApplyRunner::Run(engine::Routine routine) {
    if (!instance) {
        engine::GameObject* host = engine::GameObject::Create("PostProcessingApplyRunner");
        engine::DontDestroyOnLoad(host);
        instance = host->AddComponent<PostProcessingApplyRunner>();
    }
    instance->StartCoroutine(std::move(routine));
}

// Each boot is a fresh run of the program with fresh scene events: its first scene load
// initialises the switch, once.
struct PostProcessingSettingsBoot {
    static void Subscribe() {
        PostProcessingSettings::initializeListener_ = SceneManager::sceneLoaded.AddListener(
            [](engine::Scene, engine::LoadSceneMode) { PostProcessingSettings::Initialize(); });
    }
};

[[maybe_unused]] static const bool runnerRegistered =
    engine::TypeRegistry::Register<PostProcessingSettings::PostProcessingApplyRunner, engine::Behaviour>(
        "PostProcessingApplyRunner");
[[maybe_unused]] static const bool subscribed = engine::Statics::Register(&PostProcessingSettingsBoot::Subscribe);

}  // namespace game
