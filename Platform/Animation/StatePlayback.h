#pragma once

#include <algorithm>
#include <vector>

#include "Animation/AnimatorState.h"

namespace engine {

// Where a layer stands in one state. Normalised time counts whole passes in its integer part
// and keeps growing after a state that does not loop has ended, which then holds its last pose.
class StatePlayback {
public:
    StatePlayback(const AnimatorState& state, int index, double normalizedTime);

    const AnimatorState& state() const { return *state_; }
    int index() const { return index_; }
    double normalizedTime() const { return time_; }
    // Seconds into the state's curves.
    double CurveTime() const;

    // Moves on by `seconds` of the animator's clock and appends every event passed over, once
    // per pass through its time; an event at the very time the state was entered counts too.
    void Advance(double seconds, std::vector<const AnimationEvent*>& fired);
    bool hasEvents() const { return hasEvents_; }
    // Advance of a state that has no events.
    void Step(double seconds) {
        previous_ = time_;
        time_ += std::max(0.0, seconds) * speed_ / length_;
        entered_ = false;
    }
    // The last advance reached `exitTime`: a looping state passes an exit time below 1 once per
    // loop, otherwise it stays reached once the state's time is there.
    bool ReachedExitTime(double exitTime) const;

private:
    bool InWindow(double at) const { return (at > previous_ || (entered_ && at == previous_)) && at <= time_; }

    const AnimatorState* state_;
    // The state's clock settings, kept here so a frame's advance reads nothing else.
    double length_;
    double speed_;
    bool loop_;
    bool hasEvents_;
    int index_;
    double time_;
    double previous_;
    bool entered_ = true;
};

}  // namespace engine
