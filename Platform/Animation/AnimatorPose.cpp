/*
 * Gathers one evaluation's values by slot, telling fresh entries from stale ones by evaluation
 * number.
 */
#include "Animation/AnimatorPose.h"

namespace engine {

void AnimatorPose::Begin() {
    ++evaluation_;
    order_.clear();
}

void AnimatorPose::Set(int slot, const PropertyCurve& curve, const Vector3& value, bool fromCurrent) {
    Entry& e = entries_[size_t(slot)];
    if (e.evaluation != evaluation_) order_.push_back(slot);
    e = {&curve, value, evaluation_, layer_, fromCurrent, false};
}

AnimatorPose::Entry* AnimatorPose::SetByCurrentState(int slot) {
    // Begin leaves old entries in place, so the layer number alone could match a value from an
    // earlier evaluation.
    Entry& e = entries_[size_t(slot)];
    return e.evaluation == evaluation_ && e.layer == layer_ && e.fromCurrent ? &e : nullptr;
}

}  // namespace engine
