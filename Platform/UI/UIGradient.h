#pragma once

#include "Core/Behaviour.h"
#include "Core/Math.h"

namespace engine {

// Tints its object's graphic with a linear gradient from color1 to color2. The gradient runs
// along `angle` (degrees, counter-clockwise from the rectangle's left-to-right axis) across the
// rectangle; `offset` slides it, in units of the rectangle's size: the halfway colour lies on
// the line through the rectangle's centre plus the offset.
class UIGradient : public Behaviour {
public:
    Color color1{1.0f, 1.0f, 1.0f, 1.0f};
    Color color2{0.0f, 0.0f, 0.0f, 1.0f};
    float angle = 0.0f;
    Vector2 offset{0.0f};

    // The colour at a point of the rectangle given from (0, 0) at its lower left corner to (1, 1).
    Color Evaluate(const Vector2& normalizedPoint) const;

    static void Describe(TypeBuilder<UIGradient>& t);
};

}  // namespace engine
