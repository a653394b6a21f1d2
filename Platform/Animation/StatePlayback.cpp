#include "Animation/StatePlayback.h"

#include <algorithm>
#include <cmath>

namespace engine {

StatePlayback::StatePlayback(const AnimatorState& state, int index, double normalizedTime)
    : state_(&state), index_(index), time_(std::max(0.0, normalizedTime)), previous_(time_) {}

double StatePlayback::CurveTime() const {
    const double cycle = state_->loop ? time_ - std::floor(time_) : std::min(time_, 1.0);
    return cycle * state_->length;
}

void StatePlayback::Advance(double seconds, std::vector<const AnimationEvent*>& fired) {
    previous_ = time_;
    time_ += std::max(0.0, seconds) * state_->speed / state_->length;
    if (state_->loop) {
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
    if (!state_->loop || exitTime >= 1.0) return time_ >= exitTime;
    const double next = exitTime + std::max(0.0, std::floor(previous_ - exitTime) + 1.0);
    return next <= time_;
}

}  // namespace engine
