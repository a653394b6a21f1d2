#pragma once

#include <deque>
#include <string>

#include "Ads/AdErrorInfo.h"
#include "Ads/AdFormat.h"
#include "Ads/AdInfo.h"
#include "Ads/AdNetworkSettings.h"
#include "Ads/AdOutcome.h"

namespace engine {

// One ad unit of the simulated network: the load in progress, the ad loaded and the ad on
// screen. A unit can load its next ad while the last one is still on screen. Its notifications
// go to the main thread through MainThread::Post. Times are on the real-time clock.
class AdUnit {
public:
    AdUnit(AdFormat format, std::string id);

    // Starts a load with the next scripted outcome; a load already in progress is joined (one
    // notification for both), and an ad already loaded is reported loaded again.
    void Load(double now, std::deque<AdOutcome>& script, const AdNetworkSettings& settings);
    bool ready() const { return state_ == State::Ready; }
    bool showing() const { return showing_; }
    // Shows the loaded ad (displayed, or display failed), or fails with NotReady or, while
    // another ad covers the screen, with AlreadyShowing.
    void Show(double now, bool anotherShowing, const AdNetworkSettings& settings);
    // Completes the load and hides the ad whose time has come.
    void Pump(double now, const AdNetworkSettings& settings);

private:
    enum class State { Idle, Loading, Ready };

    void CompleteLoad(const AdNetworkSettings& settings);
    void Hide(const AdNetworkSettings& settings);
    void PostLoaded() const;
    void PostDisplayFailed(AdErrorInfo error, AdInfo info) const;
    AdInfo UnfilledInfo() const;

    AdFormat format_;
    std::string id_;
    State state_ = State::Idle;
    AdOutcome outcome_ = AdOutcome::Fill;
    double loadDoneAt_ = 0.0;
    AdInfo loadedInfo_;
    bool showing_ = false;
    AdOutcome shownOutcome_ = AdOutcome::Fill;
    AdInfo shownInfo_;
    double hideAt_ = 0.0;
};

}  // namespace engine
