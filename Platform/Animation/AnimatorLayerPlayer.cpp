/*
 * Runs one layer's state machine. Update advances the current state and then looks for a
 * transition, or, while a fade runs, advances both of its states instead; Sample writes the curves
 * of the playing states into the pose it is given. A fade lasts as long as next_ holds a value, so
 * at most two states play at once. The layer is held by pointer and must outlive the player.
 */
#include "Animation/AnimatorLayerPlayer.h"

#include <algorithm>

#include "Animation/AnimatorParameters.h"
#include "Animation/AnimatorPose.h"

namespace engine {
namespace {

// Interpolating between equal keys may still round, so only a single key, or bools (which step),
// hold one value for sure.
bool HoldsOneValue(const PropertyCurve& curve) {
    if (curve.keys.size() <= 1) return true;
    if (curve.kind != CurveValueKind::Bool) return false;
    return std::all_of(curve.keys.begin(), curve.keys.end(),
                       [&](const PropertyCurve::Key& k) { return k.value == curve.keys.front().value; });
}

// An any-state transition does not leave its own target, or it would restart that state for as
// long as its conditions hold; an ordinary one may lead from a state to itself.
bool Leaves(const AnimatorTransition& t, int state) {
    return t.from == AnimatorTransition::kAnyState ? t.to != state : t.from == state;
}

}  // namespace

AnimatorLayerPlayer::AnimatorLayerPlayer(const AnimatorLayer& layer, std::vector<std::vector<int>> curveSlots)
    : layer_(&layer),
      curveSlots_(std::move(curveSlots)),
      current_(layer.states[size_t(layer.defaultState)], layer.defaultState, 0.0) {
    for (size_t i = 0; i < layer.states.size(); ++i) {
        const AnimatorState& s = layer.states[i];
        // all_of accepts an empty list, so a state without curves counts as still.
        still_.push_back(std::all_of(s.curves.begin(), s.curves.end(), HoldsOneValue));
        timed_.push_back(std::any_of(layer.transitions.begin(), layer.transitions.end(),
                                     [&](const auto& t) { return Leaves(t, int(i)) && t.exitTime.has_value(); }));
    }
}

AnimatorStateInfo AnimatorLayerPlayer::CurrentInfo() const {
    const AnimatorState& s = current_.state();
    return AnimatorStateInfo(layer_->name, s.name, float(current_.normalizedTime()), float(s.length), float(s.speed),
                             s.loop);
}

void AnimatorLayerPlayer::Play(int state, double normalizedTime) {
    current_ = StatePlayback(layer_->states[size_t(state)], state, normalizedTime);
    next_.reset();
    // Forces a fresh search: -1 matches no state index.
    searchedState_ = -1;
}

void AnimatorLayerPlayer::Update(double seconds, AnimatorParameters& parameters,
                                 std::vector<const AnimationEvent*>& fired) {
    current_.Advance(seconds, fired);
    if (next_) {
        next_->Advance(seconds, fired);
        fadeElapsed_ += seconds;
        if (fadeElapsed_ >= fadeDuration_) {
            // The next state keeps the time it gained while fading. With 0.08 of 0.1 seconds
            // elapsed, an update of 0.03 ends the fade.
            current_ = *next_;
            next_.reset();
        }
        return;
    }
    const int state = current_.index();
    // Skips a search bound to fail again: the last one from this state found nothing, the
    // parameters' version is unchanged, and no transition leaving the state waits on an exit time,
    // which passing time alone could satisfy.
    if (searchedState_ == state && searchedVersion_ == parameters.version() && !timed_[size_t(state)]) return;
    const AnimatorTransition* transition = FindTransition(parameters);
    if (!transition) {
        searchedState_ = state;
        searchedVersion_ = parameters.version();
        return;
    }
    searchedState_ = -1;
    parameters.Consume(*transition);
    Begin(*transition);
}

const AnimatorTransition* AnimatorLayerPlayer::FindTransition(const AnimatorParameters& parameters) const {
    for (const AnimatorTransition& t : layer_->transitions) {
        if (!Leaves(t, current_.index())) continue;
        if (t.exitTime && !current_.ReachedExitTime(*t.exitTime)) continue;
        if (parameters.HoldAll(t)) return &t;
    }
    return nullptr;
}

void AnimatorLayerPlayer::Begin(const AnimatorTransition& transition) {
    StatePlayback next(layer_->states[size_t(transition.to)], transition.to, 0.0);
    // A zero duration switches at once and leaves next_ empty, so Sample divides only by a
    // fadeDuration_ above 0.
    if (transition.duration <= 0.0) {
        current_ = next;
        return;
    }
    next_ = next;
    fadeElapsed_ = 0.0;
    fadeDuration_ = transition.duration;
}

void AnimatorLayerPlayer::SampleState(AnimatorPose& pose, const StatePlayback& playback, bool fromCurrent) const {
    // slots[i] belongs to curves[i]: the outer index is the state, the inner one the curve.
    const std::vector<int>& slots = curveSlots_[size_t(playback.index())];
    const std::vector<PropertyCurve>& curves = playback.state().curves;
    const double time = playback.CurveTime();
    for (size_t i = 0; i < curves.size(); ++i) pose.Set(slots[i], curves[i], curves[i].Evaluate(time), fromCurrent);
}

// While fading, a binding both states drive blends from the current state's value towards the
// next one's; one that only the next state drives takes its value.
void AnimatorLayerPlayer::Sample(AnimatorPose& pose) {
    sampledState_ = current_.index();
    sampledTime_ = current_.CurveTime();
    sampledFade_ = next_.has_value();
    pose.BeginLayer();
    SampleState(pose, current_, true);
    if (!next_) return;
    const std::vector<int>& slots = curveSlots_[size_t(next_->index())];
    const std::vector<PropertyCurve>& curves = next_->state().curves;
    // 0.05 seconds into a fade of 0.2 gives a weight of 0.25.
    const float weight = float(std::clamp(fadeElapsed_ / fadeDuration_, 0.0, 1.0));
    const double time = next_->CurveTime();
    for (size_t i = 0; i < curves.size(); ++i) {
        AnimatorPose::Entry* shared = pose.SetByCurrentState(slots[i]);
        if (!shared) {
            pose.Set(slots[i], curves[i], curves[i].Evaluate(time), false);
            continue;
        }
        // Two curves of the next state may share a slot; only the first blends, so the weight is
        // not applied twice.
        if (shared->blended) continue;
        shared->value = shared->curve->Blend(shared->value, curves[i].Evaluate(time), weight);
        shared->blended = true;
    }
}

}  // namespace engine
