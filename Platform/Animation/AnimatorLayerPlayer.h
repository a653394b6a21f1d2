#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Animation/AnimatorLayer.h"
#include "Animation/AnimatorStateInfo.h"
#include "Animation/StatePlayback.h"

namespace engine {

class AnimatorParameters;
class AnimatorPose;

// Runs one layer's state machine: the current state, and the next one while a cross-fade runs.
// No transition starts while another one runs.
class AnimatorLayerPlayer {
public:
    // `curveSlots` holds, for each state and each of its curves, the curve's slot in the pose.
    AnimatorLayerPlayer(const AnimatorLayer& layer, std::vector<std::vector<int>> curveSlots);

    const AnimatorLayer& layer() const { return *layer_; }
    bool inTransition() const { return next_.has_value(); }
    AnimatorStateInfo CurrentInfo() const;

    // Jumps to a state at once, dropping a running transition.
    void Play(int state, double normalizedTime);
    // Advances by `seconds` of the animator's clock, then takes the first transition whose
    // conditions hold (transitions from any state first; one never leads into the state already
    // playing) and consumes its triggers.
    void Update(double seconds, AnimatorParameters& parameters, std::vector<const AnimationEvent*>& fired);
    // True while sampling again would give the values of the last Sample.
    bool SampledPoseHolds() const {
        if (next_ || sampledFade_ || sampledState_ != current_.index()) return false;
        return still_[size_t(sampledState_)] || current_.CurveTime() == sampledTime_;
    }
    void Sample(AnimatorPose& pose);
    // True while an update with parameters at `version` would only move the clock: nothing
    // fades, the state holds the one pose last sampled, has no events, waits for no exit time,
    // and its transitions were last tested against these parameters.
    bool Resting(uint64_t version) const {
        const int state = current_.index();
        return !next_ && !sampledFade_ && sampledState_ == state && still_[size_t(state)] && !timed_[size_t(state)] &&
               !current_.hasEvents() && searchedState_ == state && searchedVersion_ == version;
    }
    // The update of a resting layer.
    void Rest(double seconds) { current_.Step(seconds); }

private:
    const AnimatorTransition* FindTransition(const AnimatorParameters& parameters) const;
    void Begin(const AnimatorTransition& transition);
    void SampleState(AnimatorPose& pose, const StatePlayback& playback, bool fromCurrent) const;

    const AnimatorLayer* layer_;
    std::vector<std::vector<int>> curveSlots_;
    // By state: its curves give one value whatever the time.
    std::vector<bool> still_;
    // By state: a transition that could leave it waits for an exit time.
    std::vector<bool> timed_;
    StatePlayback current_;
    std::optional<StatePlayback> next_;
    double fadeElapsed_ = 0.0;
    double fadeDuration_ = 0.0;
    // The last search for a transition found none: with the same parameters and state (and no
    // exit time to wait for) it would find none again.
    uint64_t searchedVersion_ = 0;
    int searchedState_ = -1;
    // What the last Sample read.
    int sampledState_ = -1;
    double sampledTime_ = 0.0;
    bool sampledFade_ = false;
};

}  // namespace engine
