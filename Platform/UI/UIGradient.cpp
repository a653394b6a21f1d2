/*
 * Finds a gradient's colour by projecting a point onto the gradient's direction.
 */
#include "UI/UIGradient.h"

#include <cmath>

#include "Core/Types.h"

namespace engine {

Color UIGradient::Evaluate(const Vector2& normalizedPoint) const {
    const float radians = glm::radians(angle);
    const Vector2 axis(std::cos(radians), std::sin(radians));
    // At 0 degrees without offset, x = 0.25 gives 0.25. At 45 degrees the corner (1, 1) gives
    // about 1.21, which the clamp turns into plain color2.
    const float along = glm::dot(normalizedPoint - Vector2(0.5f) - offset, axis) + 0.5f;
    return glm::mix(color1, color2, math::Clamp01(along));
}

void UIGradient::Describe(TypeBuilder<UIGradient>& t) {
    t.Field("color1", &UIGradient::color1);
    t.Field("color2", &UIGradient::color2);
    t.Field("angle", &UIGradient::angle);
    t.Field("offset", &UIGradient::offset);
}

ENGINE_REGISTER_TYPE(UIGradient, Behaviour);

}  // namespace engine
