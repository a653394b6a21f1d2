/*
 * Describes the texture field and registers the type under Graphic.
 */
#include "UI/RawImage.h"

#include "Core/Types.h"

namespace engine {

void RawImage::Describe(TypeBuilder<RawImage>& t) { t.Field("texture", &RawImage::texture); }

ENGINE_REGISTER_TYPE(RawImage, Graphic);

}  // namespace engine
