#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Audio/AudioClip.h"
#include "Audio/AudioSource.h"
#include "Core/Behaviour.h"
#include "Core/Event.h"
#include "Core/Ref.h"
#include "Core/Statics.h"
#include "Scenes/Scene.h"

namespace game {

// The audio service: music, user-interface and effect channels. The newest service wins: a
// scene that brings its own replaces the one before, whose whole object goes.
class AudioManager : public engine::Behaviour {
public:
    enum class AudioSourceType { Music = 0, UI = 1, SFX = 2 };

    static inline engine::Static<engine::Ref<AudioManager>> Instance;

    std::shared_ptr<engine::AudioClip> m_ButtonClickClip;
    std::vector<std::string> mutedScenes;

    // Plays the clip once on the channel and calls `ac` the clip's length later, in scaled time
    // counted from the call, whatever the channel's pitch, mute or the global pause.
    void PlayOneShot(AudioSourceType sourceType, const std::shared_ptr<engine::AudioClip>& clip,
                     std::function<void()> ac = nullptr);
    // Music only: a tween of the volume to 0 that nothing stops.
    void FadeOutAudioSource(AudioSourceType sourceType, float duration);
    // Music only: the volume back to 1.
    void RestoreAudioSource(AudioSourceType sourceType);
    void MuteAll(bool status);
    void PlaySimpleClickSfx() {}
    void PlaySimpleCloseSfx() {}
    void PlayShopNotificationSfx() {}

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<AudioManager>& t);

private:
    engine::Routine CallAfter(float seconds, std::function<void()> ac);
    void OnSceneLoaded(engine::Scene scene);

    engine::Ref<engine::AudioSource> m_MusicAudioSource;
    engine::Ref<engine::AudioSource> m_UIAudioSource;
    engine::Ref<engine::AudioSource> m_SFXAudioSource;
    // Mute states remembered by the last mute-all: effects, user interface, music.
    bool mutedValues[3] = {false, false, false};
    engine::ListenerToken sceneLoadedToken;
};

}  // namespace game
