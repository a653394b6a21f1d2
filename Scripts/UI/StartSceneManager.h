#pragma once

#include <memory>

#include "Animation/PlayableDirector.h"
#include "Audio/AudioClip.h"
#include "Core/Behaviour.h"
#include "Core/Ref.h"
#include "Core/Routine.h"
#include "UI/Button.h"

namespace game {

// The intro: starts and holds the timeline, fades in from black, waits for the warning's OK when
// it shows, lets the timeline run to its end and then arms the start button, which leads to the
// first night once.
class StartSceneManager : public engine::Behaviour {
public:
    engine::Ref<engine::PlayableDirector> m_Playable;
    engine::Ref<engine::Button> m_StartSceneButton;
    std::shared_ptr<engine::AudioClip> clickSound;
    // Seconds of the fade-in; 1 when not above 0.
    float fadeDuration = 1.0f;
    bool clickedOnce = false;

    void Start() override;

    static void Describe(engine::TypeBuilder<StartSceneManager>& t);

private:
    engine::Routine Intro();
    void AfterFadeIn();
    void InitStartScene();
    void OnStartButtonClicked();
    engine::Routine ArmStartButton(float seconds);
    engine::Routine LoadFirstNight();
};

}  // namespace game
