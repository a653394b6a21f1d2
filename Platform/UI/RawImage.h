#pragma once

#include <memory>

#include "Rendering/Texture.h"
#include "UI/Graphic.h"

namespace engine {

// A whole texture, tinted by the colour; a picture made or downloaded at run time goes here.
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;

    static void Describe(TypeBuilder<RawImage>& t);
};

}  // namespace engine
