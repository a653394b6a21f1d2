/*
 * Advances the clocks from one capped step: after a stall of 2 seconds the unscaled clock moves by
 * a third of a second and the scaled one by that times the time scale, while the realtime clock
 * takes the caller's reading uncapped.
 */
#include "Time/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(double unscaledStep, double realtimeNow) {
    ++frameCount_;
    unscaledDeltaTime_ = std::min(unscaledStep, double(maximumDeltaTime()));
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    realtime_ = realtimeNow;
}

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = time_ = unscaledTime_ = realtime_ = 0.0;
    timeScale_ = 1.0;
    frameCount_ = 0;
}

}  // namespace engine
