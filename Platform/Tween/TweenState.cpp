/*
 * Carries one tween from waiting through running to finished. Each Advance checks the linked
 * target, adds clock time, waits out the delay, reads the start value once, and then writes an
 * eased value or completes. The functions run through Guard, and when it reports a failure at the
 * start or an update, the tween finishes without its completion callback.
 */
#include "Tween/TweenState.h"

#include "Core/Component.h"
#include "Core/GameObject.h"
#include "Core/Guard.h"
#include "Core/Log.h"
#include "Time/Time.h"

namespace engine {
namespace {

// Absorbs the rounding of summed frame steps, so a time missed by a hair does not cost another
// frame.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

void TweenState::Link(Object& target) {
    link_ = &target;
    linked_ = true;
    const auto* component = dynamic_cast<const Component*>(&target);
    // Kept as a copy because the messages need the name after the target is gone.
    linkName_ = component ? component->gameObject().name : target.name;
}

void TweenState::Advance() {
    if (finished_ || DiedWithTarget()) return;
    if (Time::frameCount() > createdFrame) elapsed_ += unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (elapsed_ + kTimeEpsilon < delay) return;
    if (!Begin()) return;
    const double running = elapsed_ - delay;
    // A duration of 0 ends here, ahead of the division below.
    if (running + kTimeEpsilon >= duration) {
        Complete();
        return;
    }
    Write(Easing::Evaluate(ease, float(running / duration)));
}

void TweenState::Kill(bool complete) {
    if (finished_) return;
    if (!complete) {
        finished_ = true;
        return;
    }
    // A tween killed during its delay has not read its start value yet, and the final write uses
    // it, so Begin() comes first.
    if (!DiedWithTarget() && Begin()) Complete();
}

bool TweenState::Begin() {
    if (begun_) return true;
    begun_ = true;
    if (!Guard::Run(OwnerName(), "tween start", begin)) finished_ = true;
    return !finished_;
}

bool TweenState::Write(float progress) {
    if (!Guard::Run(OwnerName(), "tween update", [&] { apply(progress); })) finished_ = true;
    return !finished_;
}

void TweenState::Complete() {
    if (!Write(1.0f)) return;
    // Set before the callback, so that a Kill() made from inside it does nothing.
    finished_ = true;
    if (onComplete) Guard::Run(OwnerName(), "OnComplete", onComplete);
}

bool TweenState::DiedWithTarget() {
    // A null link_ while linked_ is set means the target was destroyed; without the flag, a tween
    // that never had a target would look the same.
    if (!linked_ || link_) return false;
    finished_ = true;
    if (onComplete) {
        Debug::LogWarning("Tween on \"" + linkName_ +
                          "\": the target was destroyed before the tween completed; its completion is not called");
    }
    return true;
}

std::string TweenState::OwnerName() const { return linked_ ? linkName_ : "tween"; }

}  // namespace engine
