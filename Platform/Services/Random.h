#pragma once

namespace engine {

// The game's random numbers: one generator, seeded unpredictably at every boot; after
// InitState(seed) the sequence is the same for the same seed on every machine.
class Random {
public:
    static void InitState(int seed);
    // A whole number from min up to but not including max; min when they are equal. With max
    // below min, a number above max up to and including min.
    static int Range(int min, int max);
    // A number from min to max, both included.
    static float Range(float min, float max);
    // A number from 0 to 1, both included.
    static float value();
};

}  // namespace engine
