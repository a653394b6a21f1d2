/*
 * Supplies random numbers from one shared generator, seeded from the system's random device at
 * each static reset, or by InitState for a repeatable sequence. Every draw advances the same
 * state, so results after a seed depend on the order of all calls.
 */
#include "Services/Random.h"

#include <algorithm>
#include <array>
#include <limits>
#include <random>

#include "Core/Statics.h"

namespace engine {
namespace {

// xoshiro128**: small, fast and defined bit for bit, so a seed gives the same numbers everywhere.
struct Generator {
    // Next never leaves an all-zero state, so Seed must run before the first draw.
    std::array<std::uint32_t, 4> s{};

    static std::uint32_t RotateLeft(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

    std::uint32_t Next() {
        const std::uint32_t result = RotateLeft(s[1] * 5, 7) * 9;
        const std::uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = RotateLeft(s[3], 11);
        return result;
    }

    // Seeds through splitmix64, which never leaves the state all zero.
    void Seed(std::uint64_t seed) {
        // Each round yields 64 bits, which fill two of the four words.
        for (size_t i = 0; i < s.size(); i += 2) {
            seed += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            z ^= z >> 31;
            s[i] = std::uint32_t(z);
            s[i + 1] = std::uint32_t(z >> 32);
        }
    }

    // Uniform in [0, bound), without the bias of a plain modulo.
    std::uint64_t Below(std::uint64_t bound) {
        // The largest multiple of `bound` that fits; draws at or above it are repeated. If the
        // maximum were 15 and the bound 6, the limit would be 12, and each remainder would come
        // from two draws. `bound` must not be zero.
        const std::uint64_t limit =
            std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % bound;
        std::uint64_t draw = 0;
        do {
            draw = (std::uint64_t(Next()) << 32) | Next();
        } while (draw >= limit);
        return draw % bound;
    }
};

Generator& State() {
    static Generator generator;
    return generator;
}

}  // namespace

ENGINE_STATIC_RESET([] {
    std::random_device device;
    State().Seed((std::uint64_t(device()) << 32) | device());
});

// Going through 32 bits keeps a negative seed from being sign-extended: -1 becomes 0xFFFFFFFF.
void Random::InitState(int seed) { State().Seed(std::uint64_t(std::uint32_t(seed))); }

// `max` is excluded and may be the smaller one: Range(0, 3) gives 0 to 2, Range(3, 0) gives 3 down
// to 1. The span is 64-bit because the full int range overflows an int. Equal ends draw nothing.
int Random::Range(int min, int max) {
    const std::int64_t span = std::int64_t(max) - std::int64_t(min);
    if (span == 0) return min;
    const auto step = std::int64_t(State().Below(std::uint64_t(span > 0 ? span : -span)));
    return int(span > 0 ? min + step : min - step);
}

float Random::Range(float min, float max) {
    // Dividing by the largest draw makes 1 reachable, so both ends are included.
    const double unit = double(State().Next()) / double(std::numeric_limits<std::uint32_t>::max());
    const double drawn = double(min) + (double(max) - double(min)) * unit;
    const float low = std::min(min, max);
    const float high = std::max(min, max);
    // Fails when `min` is NaN, where std::clamp has no ordered bounds to work with.
    if (!(low <= high)) return float(drawn);
    // Keeps rounding from carrying the result past either end.
    return std::clamp(float(drawn), low, high);
}

float Random::value() { return Range(0.0f, 1.0f); }

}  // namespace engine
