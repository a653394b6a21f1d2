/*
 * Describes an image's fields and keeps its fill amount in range; described values pass the same
 * clamp, so 1.4 is stored as 1.
 */
#include "UI/Image.h"

#include "Core/Types.h"

namespace engine {

void Image::SetFillAmount(float amount) { fillAmount_ = math::Clamp01(amount); }

void Image::Describe(TypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite);
    t.Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
}

ENGINE_REGISTER_TYPE(Image, Graphic);

}  // namespace engine
