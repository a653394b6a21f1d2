#pragma once

#include <cstdint>

namespace engine {

// Seconds of scaled time per physics step.
inline constexpr double kFixedStep = 0.02;

// The clocks, sampled once at the start of each frame so that everything in a frame sees the
// same instant. Scaled time stands still while the time scale is 0; the unscaled clocks do not.
class Time {
public:
    static float deltaTime() { return float(deltaTime_); }
    static float unscaledDeltaTime() { return float(unscaledDeltaTime_); }
    static float time() { return float(time_); }
    static double timeAsDouble() { return time_; }
    static float unscaledTime() { return float(unscaledTime_); }
    static float realtimeSinceStartup() { return float(realtime_); }
    static double realtimeAsDouble() { return realtime_; }
    static uint64_t frameCount() { return frameCount_; }
    static float fixedDeltaTime() { return float(kFixedStep); }
    static float maximumDeltaTime() { return 1.0f / 3.0f; }

    static float timeScale() { return float(timeScale_); }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

    // Engine only: advances every clock by one frame of `unscaledStep` seconds of wall time.
    static void BeginFrame(double unscaledStep, double realtimeNow);
    static void Reset();

private:
    static inline double deltaTime_ = 0.0;
    static inline double unscaledDeltaTime_ = 0.0;
    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline double realtime_ = 0.0;
    static inline double timeScale_ = 1.0;
    static inline uint64_t frameCount_ = 0;
};

}  // namespace engine
