/*
 * Ties the ad SDK to the frame loop by pumping it in the after-routines step.
 */
#include "Ads/AdSdkSystem.h"

#include "Ads/AdSdk.h"

namespace engine {

ENGINE_REGISTER_SYSTEM(AdSdkSystem, SystemOrder::Ads);

void AdSdkSystem::OnAfterRoutines() { AdSdk::Pump(); }

}  // namespace engine
