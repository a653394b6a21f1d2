/*
 * Hands each frame's after-routines step to Analytics::Pump, holding no state itself.
 */
#include "Analytics/AnalyticsSystem.h"

#include "Analytics/Analytics.h"

namespace engine {

ENGINE_REGISTER_SYSTEM(AnalyticsSystem, SystemOrder::Analytics);

void AnalyticsSystem::OnAfterRoutines() { Analytics::Pump(); }

}  // namespace engine
