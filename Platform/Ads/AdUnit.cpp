/*
 * Runs one unit as two independent timers: a load moving through Idle, Loading and Ready, and an
 * ad on screen with its own hide time. `Load` and `Show` set the deadlines, and `Pump` acts on
 * them once the clock has passed. Showing copies the loaded ad's data aside, which frees the load
 * side for the next ad. Results leave as posted closures that carry copies, so they do not depend
 * on the unit when they run.
 */
#include "Ads/AdUnit.h"

#include <algorithm>

#include "Ads/AdSdk.h"
#include "Core/Log.h"
#include "Core/MainThread.h"

namespace engine {
namespace {

bool FailsToLoad(AdOutcome outcome) {
    return outcome == AdOutcome::NoFill || outcome == AdOutcome::NetworkError || outcome == AdOutcome::Timeout;
}

// Meant for outcomes that `FailsToLoad` accepts; whatever is not named here is reported as no
// fill.
AdErrorInfo LoadError(AdOutcome outcome) {
    switch (outcome) {
        case AdOutcome::NetworkError:
            return {AdErrorCode::NetworkError, "The ad network could not be reached"};
        case AdOutcome::Timeout:
            return {AdErrorCode::Timeout, "The ad network did not answer in time"};
        default:
            break;
    }
    return {AdErrorCode::NoFill, "No fill"};
}

}  // namespace

AdUnit::AdUnit(AdFormat format, std::string id) : format_(format), id_(std::move(id)) {}

void AdUnit::Load(double now, std::deque<AdOutcome>& script, const AdNetworkSettings& settings) {
    // Neither early return touches the script, so a joined or repeated load uses up no scripted
    // outcome.
    if (state_ == State::Loading) return;
    if (state_ == State::Ready) {
        PostLoaded();
        return;
    }
    // The outcome is settled when the load starts; changing the default while it is in progress
    // has no effect on it.
    outcome_ = settings.defaultOutcome;
    if (!script.empty()) {
        outcome_ = script.front();
        script.pop_front();
    }
    state_ = State::Loading;
    loadDoneAt_ = now + std::max(0.0, settings.loadSeconds);
}

void AdUnit::Show(double now, bool anotherShowing, const AdNetworkSettings& settings) {
    // Tested before readiness, and it leaves the state alone: a loaded ad survives this failure
    // and can be shown later.
    if (anotherShowing) {
        PostDisplayFailed({AdErrorCode::AlreadyShowing, "Another ad is on screen"}, UnfilledInfo());
        return;
    }
    if (state_ != State::Ready) {
        PostDisplayFailed({AdErrorCode::NotReady, "No ad is loaded for this unit"}, UnfilledInfo());
        return;
    }
    // The ad is spent from here on, even if displaying it fails, so the unit needs a new load
    // before the next show.
    state_ = State::Idle;
    if (outcome_ == AdOutcome::DisplayFailure) {
        PostDisplayFailed({AdErrorCode::DisplayFailed, "The ad could not be displayed"}, loadedInfo_);
        return;
    }
    showing_ = true;
    // A load started while this ad is on screen overwrites `outcome_` and later `loadedInfo_`; the
    // copies keep the reward decision and the hidden notification tied to the ad shown.
    shownOutcome_ = outcome_;
    shownInfo_ = loadedInfo_;
    hideAt_ = now + std::max(0.0, settings.displaySeconds);
    Debug::Log("Ad SDK: " + shownInfo_.adFormat + " ad of unit " + id_ + " displayed");
    // Revenue is queued only once the displayed notification is out, so it never overtakes it.
    MainThread::Post([format = format_, id = id_, info = shownInfo_] {
        AdSdk::EventsOf(format).displayed.Invoke(id, info);
        AdSdk::QueueRevenue(format, id, info);
    });
}

void AdUnit::Pump(double now, const AdNetworkSettings& settings) {
    // When both deadlines fall in one pump, the loaded notification is posted ahead of the reward
    // and hidden ones.
    if (state_ == State::Loading && now >= loadDoneAt_) CompleteLoad(settings);
    if (showing_ && now >= hideAt_) Hide(settings);
}

void AdUnit::CompleteLoad(const AdNetworkSettings& settings) {
    if (FailsToLoad(outcome_)) {
        state_ = State::Idle;
        MainThread::Post([format = format_, id = id_, error = LoadError(outcome_)] {
            AdSdk::EventsOf(format).loadFailed.Invoke(id, error);
        });
        return;
    }
    state_ = State::Ready;
    // Network name and revenue are read as the load completes, not as it starts.
    loadedInfo_ = {id_, std::string(AdFormatName(format_)), settings.networkName, settings.revenue};
    PostLoaded();
}

void AdUnit::Hide(const AdNetworkSettings& settings) {
    showing_ = false;
    // Posted before the hidden notification so listeners get the reward first. The reward settings
    // are read now, at hiding time.
    if (format_ == AdFormat::Rewarded && shownOutcome_ != AdOutcome::Skipped) {
        MainThread::Post([id = id_, reward = settings.reward, info = shownInfo_] {
            AdSdk::rewarded.rewardReceived.Invoke(id, reward, info);
        });
    }
    MainThread::Post(
        [format = format_, id = id_, info = shownInfo_] { AdSdk::EventsOf(format).hidden.Invoke(id, info); });
}

void AdUnit::PostLoaded() const {
    MainThread::Post(
        [format = format_, id = id_, info = loadedInfo_] { AdSdk::EventsOf(format).loaded.Invoke(id, info); });
}

void AdUnit::PostDisplayFailed(AdErrorInfo error, AdInfo info) const {
    MainThread::Post([format = format_, id = id_, error = std::move(error), info = std::move(info)] {
        AdSdk::EventsOf(format).displayFailed.Invoke(id, error, info);
    });
}

// The empty network name tells listeners that no ad was behind the failed show.
AdInfo AdUnit::UnfilledInfo() const { return {id_, std::string(AdFormatName(format_)), "", 0.0}; }

}  // namespace engine
