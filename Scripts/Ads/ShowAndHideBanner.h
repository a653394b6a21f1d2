#pragma once

#include "Core/Behaviour.h"

namespace game {

// Switches the banner off whenever it is enabled; the game shows no banners.
class ShowAndHideBanner : public engine::Behaviour {
public:
    bool showBanner = true;

    void OnEnable() override;

    static void Describe(engine::TypeBuilder<ShowAndHideBanner>& t);
};

}  // namespace game
