#pragma once

#include "Core/Behaviour.h"
#include "Core/Ref.h"
#include "Core/Routine.h"
#include "Rendering/Light.h"

namespace game {

// Switches the light of its own object on and off at random intervals (scaled seconds) for as
// long as it lives; it starts on.
class FlickeringLight : public engine::Behaviour {
public:
    engine::Ref<engine::Light> targetLight;
    float minFlickerSpeed = 0.05f;
    float maxFlickerSpeed = 0.5f;

    void Awake() override;
    void Start() override;

    static void Describe(engine::TypeBuilder<FlickeringLight>& t);

private:
    engine::Routine Flicker();
    float Interval() const;
};

}  // namespace game
