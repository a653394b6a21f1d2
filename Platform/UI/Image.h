#pragma once

#include <memory>
#include <string>

#include "UI/Graphic.h"
#include "UI/Sprite.h"

namespace engine {

// A sprite, named, tinted by the colour; a filled image shows `fillAmount` of it (0 to 1).
class Image : public Graphic {
public:
    std::string sprite;
    // A picture element set from code (a downloaded picture); shown in place of the named sprite.
    std::shared_ptr<Sprite> overrideSprite;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    static void Describe(TypeBuilder<Image>& t);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
