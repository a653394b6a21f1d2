#include "Animation/AnimatorLayerPlayer.h"

#include <algorithm>

#include "Animation/AnimatorParameters.h"
#include "Animation/AnimatorPose.h"

namespace engine {
namespace {

const PropertyCurve* FindCurve(const AnimatorState& state, const std::string& key) {
    for (const PropertyCurve& c : state.curves) {
        if (c.binding.key == key) return &c;
    }
    return nullptr;
}

}  // namespace

AnimatorLayerPlayer::AnimatorLayerPlayer(const AnimatorLayer& layer)
    : layer_(&layer), current_(layer.states[size_t(layer.defaultState)], layer.defaultState, 0.0) {}

AnimatorStateInfo AnimatorLayerPlayer::CurrentInfo() const {
    const AnimatorState& s = current_.state();
    return AnimatorStateInfo(layer_->name, s.name, float(current_.normalizedTime()), float(s.length), float(s.speed),
                             s.loop);
}

void AnimatorLayerPlayer::Play(int state, double normalizedTime) {
    current_ = StatePlayback(layer_->states[size_t(state)], state, normalizedTime);
    next_.reset();
}

void AnimatorLayerPlayer::Update(double seconds, AnimatorParameters& parameters,
                                 std::vector<const AnimationEvent*>& fired) {
    current_.Advance(seconds, fired);
    if (next_) {
        next_->Advance(seconds, fired);
        fadeElapsed_ += seconds;
        if (fadeElapsed_ >= fadeDuration_) {
            current_ = *next_;
            next_.reset();
        }
        return;
    }
    const AnimatorTransition* transition = FindTransition(parameters);
    if (!transition) return;
    parameters.Consume(*transition);
    Begin(*transition);
}

const AnimatorTransition* AnimatorLayerPlayer::FindTransition(const AnimatorParameters& parameters) const {
    for (const AnimatorTransition& t : layer_->transitions) {
        if (t.from == AnimatorTransition::kAnyState ? t.to == current_.index() : t.from != current_.index()) continue;
        if (t.exitTime && !current_.ReachedExitTime(*t.exitTime)) continue;
        if (parameters.HoldAll(t)) return &t;
    }
    return nullptr;
}

void AnimatorLayerPlayer::Begin(const AnimatorTransition& transition) {
    StatePlayback next(layer_->states[size_t(transition.to)], transition.to, 0.0);
    if (transition.duration <= 0.0) {
        current_ = next;
        return;
    }
    next_ = next;
    fadeElapsed_ = 0.0;
    fadeDuration_ = transition.duration;
}

void AnimatorLayerPlayer::Sample(AnimatorPose& pose) const {
    const AnimatorState& from = current_.state();
    if (!next_) {
        for (const PropertyCurve& c : from.curves) pose.Set(c, c.Evaluate(current_.CurveTime()));
        return;
    }
    const AnimatorState& to = next_->state();
    const float weight = float(std::clamp(fadeElapsed_ / fadeDuration_, 0.0, 1.0));
    for (const PropertyCurve& c : from.curves) {
        const Vector3 a = c.Evaluate(current_.CurveTime());
        const PropertyCurve* other = FindCurve(to, c.binding.key);
        pose.Set(c, other ? c.Blend(a, other->Evaluate(next_->CurveTime()), weight) : a);
    }
    for (const PropertyCurve& c : to.curves) {
        if (!FindCurve(from, c.binding.key)) pose.Set(c, c.Evaluate(next_->CurveTime()));
    }
}

}  // namespace engine
