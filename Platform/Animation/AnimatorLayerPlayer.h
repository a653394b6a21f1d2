#pragma once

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
    explicit AnimatorLayerPlayer(const AnimatorLayer& layer);

    const AnimatorLayer& layer() const { return *layer_; }
    bool inTransition() const { return next_.has_value(); }
    AnimatorStateInfo CurrentInfo() const;

    // Jumps to a state at once, dropping a running transition.
    void Play(int state, double normalizedTime);
    // Advances by `seconds` of the animator's clock, then takes the first transition whose
    // conditions hold (transitions from any state first; one never leads into the state already
    // playing) and consumes its triggers.
    void Update(double seconds, AnimatorParameters& parameters, std::vector<const AnimationEvent*>& fired);
    void Sample(AnimatorPose& pose) const;

private:
    const AnimatorTransition* FindTransition(const AnimatorParameters& parameters) const;
    void Begin(const AnimatorTransition& transition);

    const AnimatorLayer* layer_;
    StatePlayback current_;
    std::optional<StatePlayback> next_;
    double fadeElapsed_ = 0.0;
    double fadeDuration_ = 0.0;
};

}  // namespace engine
