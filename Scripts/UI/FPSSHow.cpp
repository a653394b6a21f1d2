/*
 * Writes the rate of a single frame, not an average, as a whole number: a frame of 0.016 s shows
 * 62.
 */
#include "Scripts/UI/FPSSHow.h"

#include <algorithm>
#include <string>

#include "Core/GameObject.h"
#include "Core/Types.h"
#include "Time/Time.h"

namespace game {
namespace {

// Bounds the rate before it is cast to an integer: a frame of 1e-12 s shows 1000000000.
constexpr float kMaxShown = 1e9f;

}  // namespace

void FPSSHow::Start() {
    // The text may sit on another object, so each is switched off.
    if (_fpsText) _fpsText->gameObject().SetActive(false);
    gameObject().SetActive(false);
}

void FPSSHow::Update() {
    const float now = engine::Time::unscaledTime();
    const float frame = engine::Time::unscaledDeltaTime();
    // A frame that took no time has no rate to show.
    if (now <= _timer || frame <= 0.0f || !_fpsText) return;
    _fpsText->text = "FPS: " + std::to_string(static_cast<long long>(std::min(1.0f / frame, kMaxShown)));
    _timer = now + _hudRefreshRate;
}

void FPSSHow::Describe(engine::TypeBuilder<FPSSHow>& t) {
    t.Field("_fpsText", &FPSSHow::_fpsText);
    t.Field("_hudRefreshRate", &FPSSHow::_hudRefreshRate);
}

ENGINE_REGISTER_TYPE(FPSSHow, engine::Behaviour);

}  // namespace game
