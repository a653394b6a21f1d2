#include "Scripts/UI/FPSCounter.h"

#include <cmath>
#include <cstdio>

#include "Core/Types.h"
#include "Scenes/SceneManager.h"
#include "Time/Time.h"
#include "UI/GUI.h"

namespace game {

void FPSCounter::Start() {
    timeLeft = updateInterval;
    style = engine::GUIStyle{};
    style.fontSize = 30;
    engine::SceneManager::DontDestroyOnLoad(&gameObject());
}

void FPSCounter::Update() {
    const float frame = engine::Time::unscaledDeltaTime();
    timeLeft -= frame;
    accum += frame;
    ++frames;
    if (timeLeft > 0.0f) return;
    // An interval in which no time passed keeps the last rate.
    if (accum > 0.0f) fps = static_cast<float>(frames) / accum;
    timeLeft = updateInterval;
    accum = 0.0f;
    frames = 0;
}

void FPSCounter::OnGUI() {
    // The colour follows the rate as shown: a clock of exactly 30 frames a second sums its float
    // frame times to a hair under 30.
    const float shown = std::round(fps * 10.0f) / 10.0f;
    style.normal.textColor =
        shown < 30.0f ? engine::Color(1.0f, 0.0f, 0.0f, 1.0f) : engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
    char text[48];
    std::snprintf(text, sizeof text, "FPS: %.1f", static_cast<double>(fps));
    engine::GUI::Label(engine::Rect{20.0f, 20.0f, 300.0f, 60.0f}, text, style);
}

void FPSCounter::Describe(engine::TypeBuilder<FPSCounter>& t) {
    t.Field("updateInterval", &FPSCounter::updateInterval);
}

ENGINE_REGISTER_TYPE(FPSCounter, engine::Behaviour);

}  // namespace game
