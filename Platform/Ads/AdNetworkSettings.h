#pragma once

#include <string>

#include "Ads/AdOutcome.h"
#include "Ads/AdReward.h"

namespace engine {

// How the simulated network behaves. Every duration is in seconds of the real-time clock.
struct AdNetworkSettings {
    // From the start-up call to the initialised notification.
    double startupSeconds = 0.25;
    // From a load to its loaded or load-failed notification.
    double loadSeconds = 1.0;
    // From displayed to hidden: how long the viewer watches.
    double displaySeconds = 5.0;
    // The outcome of a load for which nothing is scripted.
    AdOutcome defaultOutcome = AdOutcome::Fill;
    // US dollars per impression.
    double revenue = 0.002;
    std::string networkName = "SimulatedNetwork";
    AdReward reward;
};

}  // namespace engine
