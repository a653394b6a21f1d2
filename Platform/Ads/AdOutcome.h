#pragma once

namespace engine {

// What the simulated network does with one load, and with the ad it gives.
enum class AdOutcome {
    // An ad loads; shown, it is displayed, then hidden (a rewarded ad grants its reward first).
    Fill,
    // The load fails: no ad to give.
    NoFill,
    // The load fails: the network could not be reached.
    NetworkError,
    // The load fails: the network did not answer in time.
    Timeout,
    // An ad loads but fails when shown.
    DisplayFailure,
    // An ad loads and is shown, and the viewer closes it early: hidden without a reward.
    Skipped,
};

}  // namespace engine
