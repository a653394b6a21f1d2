#include "Ads/AdSdkSystem.h"

#include "Ads/AdSdk.h"

namespace engine {

ENGINE_REGISTER_SYSTEM(AdSdkSystem, 850);

void AdSdkSystem::OnAfterRoutines() { AdSdk::Pump(); }

}  // namespace engine
