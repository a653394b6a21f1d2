/*
 * Keeps a loop going between a coroutine and a tween. AnimateGradient waits, draws a target and
 * starts a tween on the offset; when the tween completes, it starts AnimateGradient again with the
 * tween's length as the next wait. Offset and SetOffset turn the two-dimensional offset into one
 * number and back.
 */
#include "Scripts/UI/GradientEffectAnimation.h"

#include <cmath>
#include <string>

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Core/Types.h"
#include "Services/Random.h"

namespace game {
namespace {

// The vector has length 1, so Offset reads back what SetOffset wrote: at 90 degrees, -0.5 is
// stored as about (0, -0.5) and read as -0.5.
engine::Vector2 Axis(const engine::UIGradient& gradient) {
    const float radians = glm::radians(gradient.angle);
    return {std::cos(radians), std::sin(radians)};
}

}  // namespace

void GradientEffectAnimation::Awake() {
    gradient = GetComponent<engine::UIGradient>();
    if (!gradient) {
        engine::Debug::LogWarning("GradientEffectAnimation on '" + gameObject().name +
                                  "': no gradient on the object; nothing moves");
    }
}

float GradientEffectAnimation::Offset() const { return gradient ? glm::dot(gradient->offset, Axis(*gradient)) : 0.0f; }

void GradientEffectAnimation::SetOffset(float value) {
    if (gradient) gradient->offset = Axis(*gradient) * value;
}

void GradientEffectAnimation::OnEnable() {
    if (!gradient) return;
    SetOffset(engine::Random::Range(startValue, endValue));
    animationRoutine = StartCoroutine(AnimateGradient(0.0f));
}

engine::Routine GradientEffectAnimation::AnimateGradient(float duration) {
    co_await engine::Seconds(duration);
    // Drawn again while it equals the present offset, so that the tween has a distance to cover.
    float target = engine::Random::Range(startValue, endValue);
    while (target == Offset()) target = engine::Random::Range(startValue, endValue);
    const float seconds = engine::Random::Range(2.0f, 3.0f);
    // The tween calls back later, so its callbacks hold a reference they can test.
    const engine::Ref<GradientEffectAnimation> self(this);
    tween = engine::Tween::To([self] { return self ? self->Offset() : 0.0f; },
                              [self](float value) {
                                  if (self) self->SetOffset(value);
                              },
                              target, seconds)
                .SetLink(gameObject())
                .OnComplete([self, seconds] {
                    if (self && self->gameObject().activeInHierarchy())
                        self->StartCoroutine(self->AnimateGradient(seconds));
                });
}

void GradientEffectAnimation::OnDisable() {
    if (!animationRoutine) return;
    tween.Kill();
    StopCoroutine(animationRoutine);
    animationRoutine = {};
}

ENGINE_REGISTER_TYPE(GradientEffectAnimation, engine::Behaviour);

}  // namespace game
