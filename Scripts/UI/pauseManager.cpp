/*
 * Opens and closes the pause menu and keeps its two settings in step with the stored preferences.
 * Start loads the stored values into the controls first and attaches the change listeners
 * afterwards; from then on a moved slider goes through ChangeValue and a flipped toggle through
 * BoolPostP. UpdatePause picks Pause or Resume by isPause. Time scale and audio pause reach beyond
 * this menu, so both Resume and Home undo them.
 */
#include "Scripts/UI/pauseManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Audio/AudioListener.h"
#include "Core/Application.h"
#include "Core/Log.h"
#include "Core/Types.h"
#include "Prefs/PlayerPrefs.h"
#include "Scenes/SceneManager.h"
#include "Scripts/Core/LoadingScene.h"
#include "Scripts/Core/VibrationsManager.h"
#include "Scripts/UI/IntensityValue.h"
#include "Scripts/UI/PostProcessingSettings.h"
#include "Services/Cursor.h"
#include "Time/Time.h"

namespace game {

// The value is divided by 100, capped at 1 and mapped onto 0.2 to 0.6. The default 30 gives 0.3,
// then (6 + 10) / 50 = 0.32; 0 and -5 both give 0.2, and 150 gives 0.6 like 100.
float pauseManager::SensitivityFor(float value) {
    const float c = value * 0.01f;
    if (c < 0.0f) return 0.2f;
    return (std::min(c, 1.0f) * 20.0f + 10.0f) / 50.0f;
}

void pauseManager::Start() {
    pauseM->SetActive(false);
    isPause = false;
    LoadValues();
    // The listener tests its reference first, so a change that arrives once it no longer resolves
    // is ignored.
    _Slider->onValueChanged.AddListener([self = engine::Ref<pauseManager>(this)](float value) {
        if (self) self->ChangeValue(value);
    });
    FindPostProcessingStatusText();
    IntensityValue::MouseSens = SensitivityFor(_Slider->value());
    if (!IntensityValue::PostProcessing) {
        PostProcessingSettings::SetIsEnabled(false);
        RefreshPostProcessingStatusText(false);
    }
    _Toggle->onValueChanged.AddListener([self = engine::Ref<pauseManager>(this)](bool on) {
        if (self) self->BoolPostP(on);
    });
}

void pauseManager::LoadValues() {
    IntensityValue::PostProcessing = PostProcessingSettings::IsEnabled();
    const float stored = engine::PlayerPrefs::GetFloat(MOUSE_SENS_KEY, kDefaultSensitivity);
    IntensityValue::MouseSens = SensitivityFor(stored);
    // Both controls are set without notifying, so that showing stored values is not taken for a
    // change by the player.
    _Toggle->SetIsOnWithoutNotify(IntensityValue::PostProcessing);
    _Slider->SetValueWithoutNotify(stored);
    PostProcessingSettings::Apply(_Toggle->isOn());
    ShowSliderValue(_Slider->value());
    RefreshPostProcessingStatusText(_Toggle->isOn());
}

void pauseManager::ChangeValue(float value) {
    IntensityValue::MouseSens = SensitivityFor(value);
    ShowSliderValue(value);
    // The raw slider value is stored, not the factor, because LoadValues converts it on reading. A
    // stored 0.32 would be converted again and come out near 0.201.
    engine::PlayerPrefs::SetFloat(MOUSE_SENS_KEY, value);
    engine::PlayerPrefs::Save();
}

void pauseManager::BoolPostP(bool b) {
    PostProcessingSettings::SetIsEnabled(b);
    RefreshPostProcessingStatusText(b);
}

// Shown rounded to a whole number, halves away from zero.
void pauseManager::ShowSliderValue(float value) { Text2->text = std::to_string(std::lround(value)); }

void pauseManager::FindPostProcessingStatusText() {
    // A label already set or found is kept; without a match the next refresh searches again.
    if (postProcessingStatusText || !pauseM) return;
    for (engine::Text* label : pauseM->GetComponentsInChildren<engine::Text>(true)) {
        if (label->gameObject().name != "ON-OFF") continue;
        postProcessingStatusText = label;
        return;
    }
}

void pauseManager::RefreshPostProcessingStatusText(bool isOn) {
    FindPostProcessingStatusText();
    if (!postProcessingStatusText) return;
    postProcessingStatusText->text = isOn ? "ON" : "OFF";
}

void pauseManager::UpdatePause() {
    const bool wasPaused = isPause;
    // Flipped here because Pause leaves isPause alone; Resume and Home set it to false themselves.
    isPause = !isPause;
    if (!wasPaused) {
        Pause();
        return;
    }
    Resume();
}

void pauseManager::Pause() {
    pauseM->SetActive(true);
    if (VibrationsManager::Instance) {
        VibrationsManager::Instance->Play("Selection");
    } else {
        engine::Debug::LogWarning("pauseManager: no haptic service for the pause's \"Selection\"");
    }
    engine::Time::SetTimeScale(0.0f);
    engine::Cursor::visible = true;
    engine::Cursor::lockState = engine::CursorLockMode::None;
    engine::AudioListener::SetPause(true);
}

void pauseManager::Resume() {
    engine::AudioListener::SetPause(false);
    pauseM->SetActive(false);
    engine::Time::SetTimeScale(1.0f);
    isPause = false;
}

void pauseManager::Home() {
    // Undone before the load, since a stopped clock and paused audio could otherwise carry over
    // into the main menu.
    engine::AudioListener::SetPause(false);
    engine::Time::SetTimeScale(1.0f);
    isPause = false;
    if (!LoadingScene::Instance) {
        engine::Debug::LogError("pauseManager: no scene loader; loading MainMenu directly");
        engine::SceneManager::LoadScene("MainMenu");
        return;
    }
    LoadingScene::Instance->LoadMainMenu();
}

void pauseManager::Exit() { engine::Application::Quit(); }

// The text names are written apart from the members, so renaming a member in C++ does not change
// its registered name.
void pauseManager::Describe(engine::TypeBuilder<pauseManager>& t) {
    t.Field("pauseM", &pauseManager::pauseM);
    t.Field("_Slider", &pauseManager::_Slider);
    t.Field("Text2", &pauseManager::Text2);
    t.Field("postProcessingStatusText", &pauseManager::postProcessingStatusText);
    t.Field("_Toggle", &pauseManager::_Toggle);
    t.Field("isPause", &pauseManager::isPause);
    t.Method("UpdatePause", &pauseManager::UpdatePause);
    t.Method("Pause", &pauseManager::Pause);
    t.Method("Resume", &pauseManager::Resume);
    t.Method("Home", &pauseManager::Home);
    t.Method("Exit", &pauseManager::Exit);
    t.Method("ChangeValue", &pauseManager::ChangeValue);
    t.Method("BoolPostP", &pauseManager::BoolPostP);
}

ENGINE_REGISTER_TYPE(pauseManager, engine::Behaviour);

}  // namespace game
