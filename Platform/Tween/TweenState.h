#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Core/Object.h"
#include "Core/Ref.h"
#include "Tween/Easing.h"

namespace engine {

// One tween as the tween system runs it. Handles watch it weakly, so it can end at any time.
class TweenState {
public:
    // Reads the start value, once, when the delay is over.
    std::function<void()> begin;
    // Writes the value for an eased progress from 0 to 1.
    std::function<void(float)> apply;
    std::function<void()> onComplete;
    Ease ease = Ease::OutQuad;
    double duration = 0.0;
    double delay = 0.0;
    bool unscaled = false;
    // Clock time counts from the frame after this one, as a routine's wait does.
    std::uint64_t createdFrame = 0;

    void Link(Object& target);
    bool finished() const { return finished_; }
    // One frame of the tween's clock.
    void Advance();
    // With `complete`, writes the end value and runs the completion first.
    void Kill(bool complete);

private:
    bool Begin();
    bool Write(float progress);
    void Complete();
    // A linked target that died takes its tween with it.
    bool DiedWithTarget();
    std::string OwnerName() const;

    Ref<Object> link_;
    bool linked_ = false;
    std::string linkName_;
    double elapsed_ = 0.0;
    bool begun_ = false;
    bool finished_ = false;
};

}  // namespace engine
