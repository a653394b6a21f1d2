/*
 * Blinks the light found on the same object: Awake looks it up, Start launches the coroutine, and
 * the loop then draws a fresh random wait before each switch. The lookup has to come before Start,
 * which warns and launches nothing if no light was found.
 */
#include "Scripts/Gameplay/Scares/FlickeringLight.h"

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Core/Types.h"
#include "Services/Random.h"

namespace game {

void FlickeringLight::Awake() { targetLight = GetComponent<engine::Light>(); }

void FlickeringLight::Start() {
    if (!targetLight) {
        engine::Debug::LogWarning("FlickeringLight '" + gameObject().name + "' has no light on its object");
        return;
    }
    StartCoroutine(Flicker());
}

float FlickeringLight::Interval() const {
    // Sorting the bounds lets them be given in either order: 0.5 and 0.05 still draw between 0.05
    // and 0.5.
    return engine::Random::Range(std::min(minFlickerSpeed, maxFlickerSpeed),
                                 std::max(minFlickerSpeed, maxFlickerSpeed));
}

engine::Routine FlickeringLight::Flicker() {
    while (targetLight) {
        targetLight->SetEnabled(true);
        co_await engine::Seconds(Interval());
        // The light can be destroyed during the wait, so it is tested again before use.
        if (!targetLight) co_return;
        targetLight->SetEnabled(false);
        co_await engine::Seconds(Interval());
    }
}

void FlickeringLight::Describe(engine::TypeBuilder<FlickeringLight>& t) {
    t.Field("minFlickerSpeed", &FlickeringLight::minFlickerSpeed);
    t.Field("maxFlickerSpeed", &FlickeringLight::maxFlickerSpeed);
}

ENGINE_REGISTER_TYPE(FlickeringLight, engine::Behaviour);

}  // namespace game
