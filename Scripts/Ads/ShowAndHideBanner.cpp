/*
 * Passes false to the ads controller's banner call each time the component is enabled, and does
 * nothing when no controller exists.
 */
#include "Scripts/Ads/ShowAndHideBanner.h"

#include "Core/Types.h"
#include "Scripts/Ads/AdsController.h"

namespace game {

void ShowAndHideBanner::OnEnable() {
    if (AdsController::Instance) AdsController::Instance->_ShowBannerAds(false);
}

void ShowAndHideBanner::Describe(engine::TypeBuilder<ShowAndHideBanner>& t) {
    t.Field("showBanner", &ShowAndHideBanner::showBanner);
}

ENGINE_REGISTER_TYPE(ShowAndHideBanner, engine::Behaviour);

}  // namespace game
