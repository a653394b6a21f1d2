#pragma once

#include "Core/Behaviour.h"
#include "Core/Ref.h"
#include "UI/Text.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

// A text readout of the frame rate, refreshed every `_hudRefreshRate` unscaled seconds. It hides
// itself and its text before its first frame; only the scene data or a developer shows it again.
class FPSSHow : public engine::Behaviour {
public:
    engine::Ref<engine::Text> _fpsText;
    float _hudRefreshRate = 1.0f;

    void Start() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<FPSSHow>& t);

private:
    float _timer = 0.0f;
};

}  // namespace game
