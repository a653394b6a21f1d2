#pragma once

#include <string>

#include "Ads/AdErrorInfo.h"
#include "Ads/AdInfo.h"
#include "Ads/AdReward.h"
#include "Core/Event.h"

namespace engine {

// The notifications of the units of one ad format; each passes the unit identifier first.
// All of them arrive on the main thread except `revenuePaid` (see there).
struct AdUnitEvents {
    Event<const std::string&, const AdInfo&> loaded;
    Event<const std::string&, const AdErrorInfo&> loadFailed;
    Event<const std::string&, const AdInfo&> displayed;
    Event<const std::string&, const AdErrorInfo&, const AdInfo&> displayFailed;
    Event<const std::string&, const AdInfo&> hidden;
    // Rewarded units only; arrives before `hidden`.
    Event<const std::string&, const AdReward&, const AdInfo&> rewardReceived;
    // Runs on the SDK's worker thread, never on the main thread, after `displayed`. Handlers
    // must be safe on any thread: no game objects, no routines, only thread-safe services
    // (the analytics SDK, MainThread::Post). Add and remove its listeners on the main thread.
    Event<const std::string&, const AdInfo&> revenuePaid;

    void RemoveAllListeners() {
        loaded.RemoveAllListeners();
        loadFailed.RemoveAllListeners();
        displayed.RemoveAllListeners();
        displayFailed.RemoveAllListeners();
        hidden.RemoveAllListeners();
        rewardReceived.RemoveAllListeners();
        revenuePaid.RemoveAllListeners();
    }
};

}  // namespace engine
