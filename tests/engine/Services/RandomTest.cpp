/*
 * Checks the ranges and repeatability of Random. Each test seeds it through InitState before
 * drawing, so a failure comes back with the same numbers on the next run.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "EngineTest.h"
#include "Services/Random.h"

namespace engine::testing {
namespace {

using RandomTest = EngineTest;

TEST_F(RandomTest, WholeNumbersStayInsideTheirRangeAndReachBothEnds) {
    // min and max are the arguments; low and high are the smallest and largest results expected,
    // both inclusive.
    struct Case {
        int min, max;
        int low, high;
    };
    // min can be drawn and max can't, even when they are reversed: 3 and 0 give 1 to 3. Equal ends
    // return that value.
    const Case cases[] = {
        {0, 3, 0, 2},
        {-2, 2, -2, 1},
        {5, 5, 5, 5},
        {3, 0, 1, 3},
        {INT_MAX - 1, INT_MAX, INT_MAX - 1, INT_MAX - 1},
        {INT_MIN, INT_MIN + 2, INT_MIN, INT_MIN + 1},
    };
    Random::InitState(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        std::set<int> seen;
        // At most four values are possible per case, so 400 draws are ample to meet both ends.
        for (int i = 0; i < 400; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.low);
            ASSERT_LE(v, c.high);
            seen.insert(v);
        }
        EXPECT_EQ(*seen.begin(), c.low);
        EXPECT_EQ(*seen.rbegin(), c.high);
    }
    for (int i = 0; i < 1000; ++i) {
        // The width of this range doesn't fit in an int. Only the upper end is checked, as no int
        // lies below INT_MIN.
        const int v = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST_F(RandomTest, NumbersStayInsideTheirClosedRange) {
    Random::InitState(3);
    for (int i = 0; i < 2000; ++i) {
        const float flicker = Random::Range(0.05f, 0.3f);
        ASSERT_GE(flicker, 0.05f);
        ASSERT_LE(flicker, 0.3f);
        const float reversed = Random::Range(0.0f, -1.0f);
        ASSERT_GE(reversed, -1.0f);
        ASSERT_LE(reversed, 0.0f);
        const float unit = Random::value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
    }
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST_F(RandomTest, ASeedGivesTheSameSequenceAndAnotherSeedAnother) {
    auto draw = [](int seed) {
        Random::InitState(seed);
        std::vector<float> out;
        out.reserve(8);
        for (int i = 0; i < 8; ++i) out.push_back(float(Random::Range(0, 1000)) + Random::value());
        return out;
    };
    const std::vector<float> first = draw(42);
    // A reboot between two draws with one seed shows that the sequence depends on the seed alone.
    BootWith(TestAssets(), TempDir("data"));
    EXPECT_EQ(draw(42), first);
    EXPECT_NE(draw(43), first);
    EXPECT_NE(draw(-42), first);
}

}  // namespace
}  // namespace engine::testing
