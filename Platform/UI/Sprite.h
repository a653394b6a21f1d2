#pragma once

#include <memory>

#include "Core/Math.h"
#include "Rendering/Texture2D.h"
#include "UI/Rect.h"

namespace engine {

// A picture element made at run time: a rectangle of a texture (in pixels, y from the bottom)
// and its pivot (0 to 1 across the rectangle). Shared between the images that show it.
class Sprite {
public:
    // Nothing (and an error in the log) without a texture or when the rectangle leaves it.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot);

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    const Vector2& pivot() const { return pivot_; }

private:
    Sprite(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot)
        : texture_(std::move(texture)), rect_(rect), pivot_(pivot) {}

    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
};

}  // namespace engine
