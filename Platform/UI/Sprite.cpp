/*
 * Makes sprites through a checked factory, the constructor being private: bad input gives a logged
 * error and a null pointer.
 */
#include "UI/Sprite.h"

#include "Core/Log.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot) {
    if (!texture) {
        Debug::LogError("Sprite: no texture to make a sprite of");
        return nullptr;
    }
    // Written as what must hold, so a NaN side or corner fails a comparison and is refused.
    const bool inside = rect.x >= 0.0f && rect.y >= 0.0f && rect.width > 0.0f && rect.height > 0.0f &&
                        rect.x + rect.width <= float(texture->width()) &&
                        rect.y + rect.height <= float(texture->height());
    if (!inside) {
        Debug::LogError("Sprite: the rectangle leaves the texture of " + std::to_string(texture->width()) + " x " +
                        std::to_string(texture->height()));
        return nullptr;
    }
    // std::make_shared could not reach the private constructor.
    return std::shared_ptr<Sprite>(new Sprite(std::move(texture), rect, pivot));
}

}  // namespace engine
