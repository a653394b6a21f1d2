#pragma once

#include <string>

#include "UI/Graphic.h"

namespace engine {

// A sprite, named, tinted by the colour; a filled image shows `fillAmount` of it (0 to 1).
class Image : public Graphic {
public:
    std::string sprite;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    static void Describe(TypeBuilder<Image>& t);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
