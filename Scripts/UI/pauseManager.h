#pragma once

#include "Core/Behaviour.h"
#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "UI/Slider.h"
#include "UI/Text.h"
#include "UI/Toggle.h"

namespace game {

// The pause menu of a night scene: stops time and audio while open, and carries the look
// sensitivity (stored under "K_MouseSens") and the post-processing switch.
class pauseManager : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> pauseM;
    engine::Ref<engine::Slider> _Slider;
    engine::Ref<engine::Text> Text2;
    engine::Ref<engine::Toggle> _Toggle;
    bool isPause = false;

    // A pause press: opens the menu, or resumes when it is open.
    void UpdatePause();
    void Pause();
    void Resume();
    // Back to the main menu; the panel stays shown until the scene changes.
    void Home();
    void Exit();
    void ChangeValue(float value);
    void BoolPostP(bool b);

    // The look factor for a slider value: 0.2 below 0, 0.6 from 100 up, linear in between.
    static float SensitivityFor(float value);

    void Start() override;

    static void Describe(engine::TypeBuilder<pauseManager>& t);

private:
    static constexpr const char* MOUSE_SENS_KEY = "K_MouseSens";
    static constexpr float kDefaultSensitivity = 30.0f;

    void LoadValues();
    void FindPostProcessingStatusText();
    void RefreshPostProcessingStatusText(bool isOn);
    void ShowSliderValue(float value);

    engine::Ref<engine::Text> postProcessingStatusText;
};

}  // namespace game
