#pragma once

#include "Core/Behaviour.h"
#include "Core/Ref.h"
#include "Core/Routine.h"
#include "Tween/Tween.h"
#include "UI/UIGradient.h"

namespace game {

// Drifts the gradient on its object for as long as the object is active: the offset moves to a
// new random value over 2 to 3 s, rests as long as it moved, and moves again. The offset runs
// along the gradient's own direction.
class GradientEffectAnimation : public engine::Behaviour {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The offset along the gradient's direction.
    float Offset() const;

private:
    engine::Routine AnimateGradient(float duration);
    void SetOffset(float value);

    engine::Ref<engine::UIGradient> gradient;
    float startValue = 0.0f;
    float endValue = -1.0f;
    engine::RoutineHandle animationRoutine;
    engine::Tween tween;
};

}  // namespace game
