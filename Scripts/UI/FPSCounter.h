#pragma once

#include "Core/Behaviour.h"
#include "UI/GUIStyle.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

// An immediate-mode frame-rate overlay in the top left corner, averaged over `updateInterval`
// unscaled seconds: red below 30 frames a second, green from 30. It lives across scene loads.
class FPSCounter : public engine::Behaviour {
public:
    float updateInterval = 0.5f;

    float framesPerSecond() const { return fps; }

    void Start() override;
    void Update() override;
    void OnGUI() override;

    static void Describe(engine::TypeBuilder<FPSCounter>& t);

private:
    float accum = 0.0f;
    int frames = 0;
    float timeLeft = 0.0f;
    float fps = 0.0f;
    engine::GUIStyle style;
};

}  // namespace game
