/*
 * Advances a state's normalised time and works out which events and exit times the last step
 * passed. Both answers depend on the window from `previous_` to `time_`, which each advance
 * replaces, so exit times must be asked about before the next one.
 */
#include "Animation/StatePlayback.h"

#include <algorithm>
#include <cmath>

namespace engine {

StatePlayback::StatePlayback(const AnimatorState& state, int index, double normalizedTime)
    : state_(&state),
      length_(state.length),
      speed_(state.speed),
      loop_(state.loop),
      hasEvents_(!state.events.empty()),
      index_(index),
      time_(std::max(0.0, normalizedTime)),
      previous_(time_) {}

double StatePlayback::CurveTime() const {
    const double cycle = loop_ ? time_ - std::floor(time_) : std::min(time_, 1.0);
    return cycle * length_;
}

void StatePlayback::Advance(double seconds, std::vector<const AnimationEvent*>& fired) {
    if (!hasEvents_) {
        Step(seconds);
        return;
    }
    previous_ = time_;
    time_ += std::max(0.0, seconds) * speed_ / length_;
    if (loop_) {
        // Each pass the step touches is tried: from 0.9 to 2.1, an event at 0.95 fires at 0.95 and
        // again at 1.95.
        for (double pass = std::floor(previous_); pass <= std::floor(time_); ++pass) {
            for (const AnimationEvent& e : state_->events) {
                if (InWindow(pass + e.time)) fired.push_back(&e);
            }
        }
    } else {
        for (const AnimationEvent& e : state_->events) {
            if (InWindow(e.time)) fired.push_back(&e);
        }
    }
    entered_ = false;
}

bool StatePlayback::ReachedExitTime(double exitTime) const {
    if (!loop_ || exitTime >= 1.0) return time_ >= exitTime;
    // The first crossing strictly after `previous_`: for an exit time of 0.75, a previous time of
    // 1.5 gives 1.75, and 1.75 itself gives 2.75.
    const double next = exitTime + std::max(0.0, std::floor(previous_ - exitTime) + 1.0);
    return next <= time_;
}

}  // namespace engine
