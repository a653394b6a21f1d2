/*
 * Keeps three audio channels across scene loads and plays, fades or mutes them on request.
 * OnEnable takes over Instance and subscribes to scene loads, after which the music's mute flag
 * follows the mutedScenes list. Fading and restoring touch the music alone, while MuteAll covers
 * the three channels and uses mutedValues to undo itself.
 */
#include "Scripts/Core/AudioManager.h"

#include <algorithm>

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Core/Types.h"
#include "Input/Input.h"
#include "Scenes/SceneManager.h"
#include "Tween/Tween.h"

namespace game {

void AudioManager::OnEnable() {
    // The previous service must be destroyed before the assignment below, since Instance is the
    // only handle to it here. Enabling the same service again skips this.
    if (Instance && Instance.TryGet() != this) engine::Object::Destroy(&Instance->gameObject());
    Instance = this;
    engine::DontDestroyOnLoad(&gameObject());
    sceneLoadedToken = engine::SceneManager::sceneLoaded.AddListener(
        [this](engine::Scene scene, engine::LoadSceneMode) { OnSceneLoaded(scene); });
}

void AudioManager::OnDisable() { engine::SceneManager::sceneLoaded.RemoveListener(sceneLoadedToken); }

void AudioManager::OnSceneLoaded(engine::Scene scene) {
    if (!m_MusicAudioSource) return;
    const std::string name = scene.name();
    // Written both ways: a scene outside the list unmutes the music that a listed scene had muted.
    m_MusicAudioSource->mute = std::find(mutedScenes.begin(), mutedScenes.end(), name) != mutedScenes.end();
}

void AudioManager::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::M)) {
        MuteAll(true);
    } else if (engine::Input::GetKeyDown(engine::KeyCode::U)) {
        MuteAll(false);
    }
}

// The callback does not depend on anything being heard: with a 1.5 s clip and no channel it still
// runs 1.5 s later, and without a clip the wait is 0 s.
void AudioManager::PlayOneShot(AudioSourceType sourceType, const std::shared_ptr<engine::AudioClip>& clip,
                               std::function<void()> ac) {
    engine::Ref<engine::AudioSource> channel;
    if (sourceType == AudioSourceType::SFX) channel = m_SFXAudioSource;
    if (sourceType == AudioSourceType::UI) channel = m_UIAudioSource;
    if (sourceType == AudioSourceType::Music) channel = m_MusicAudioSource;
    if (!clip) engine::Debug::LogWarning("AudioManager: PlayOneShot without a clip plays nothing");
    if (clip && channel) channel->PlayOneShot(clip);
    StartCoroutine(CallAfter(clip ? clip->length() : 0.0f, std::move(ac)));
}

// Takes the callback by value because the coroutine outlives the call that started it.
engine::Routine AudioManager::CallAfter(float seconds, std::function<void()> ac) {
    co_await engine::Seconds(seconds);
    if (ac) ac();
}

void AudioManager::FadeOutAudioSource(AudioSourceType sourceType, float duration) {
    if (sourceType != AudioSourceType::Music || !m_MusicAudioSource) return;
    engine::Ref<engine::AudioSource> music = m_MusicAudioSource;
    // The tween starts from the volume at that moment and leaves the music at 0; a later scene
    // load changes only the mute flag, so RestoreAudioSource is what brings the sound back.
    engine::Tween::To([music] { return music->volume; }, [music](float v) { music->volume = v; }, 0.0f, duration)
        .SetLink(*music);
}

void AudioManager::RestoreAudioSource(AudioSourceType sourceType) {
    if (sourceType != AudioSourceType::Music || !m_MusicAudioSource) return;
    m_MusicAudioSource->volume = 1.0f;
}

void AudioManager::MuteAll(bool status) {
    // This order fixes the meaning of the mutedValues slots. It differs from AudioSourceType,
    // where Music is 0, so the enum must not be used as an index here.
    engine::AudioSource* channels[3] = {m_SFXAudioSource.TryGet(), m_UIAudioSource.TryGet(),
                                        m_MusicAudioSource.TryGet()};
    engine::Debug::Log(status ? "Muted !!" : "Unmuted !!");
    for (int i = 0; i < 3; ++i) {
        if (!channels[i]) continue;
        if (status) {
            mutedValues[i] = channels[i]->mute;
            channels[i]->mute = true;
        } else {
            // Returns to the remembered state instead of plain unmuted: music that was already
            // muted by its scene stays muted, while the effects come back.
            channels[i]->mute = mutedValues[i];
        }
    }
}

void AudioManager::Describe(engine::TypeBuilder<AudioManager>& t) {
    t.Field("m_MusicAudioSource", &AudioManager::m_MusicAudioSource);
    t.Field("m_UIAudioSource", &AudioManager::m_UIAudioSource);
    t.Field("m_SFXAudioSource", &AudioManager::m_SFXAudioSource);
    t.Field("m_ButtonClickClip", &AudioManager::m_ButtonClickClip);
    t.Field("mutedScenes", &AudioManager::mutedScenes);
    t.Method("PlaySimpleClickSfx", &AudioManager::PlaySimpleClickSfx);
    t.Method("PlaySimpleCloseSfx", &AudioManager::PlaySimpleCloseSfx);
    t.Method("PlayShopNotificationSfx", &AudioManager::PlayShopNotificationSfx);
    t.Method("MuteAll", &AudioManager::MuteAll);
}

ENGINE_REGISTER_TYPE(AudioManager, engine::Behaviour);

}  // namespace game
