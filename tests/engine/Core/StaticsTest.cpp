/*
 * Changes wrapped statics by assignment, compound assignment, increment and element write, then
 * checks that one ResetAll restores the values they were declared with.
 */
#include <array>

#include <gtest/gtest.h>

#include "Core/Statics.h"

namespace {

struct Flags {
    static inline engine::Static<bool> Locked{true};
    static inline engine::Static<int> Count{0};
    static inline engine::Static<std::array<bool, 3>> Seen{{false, false, false}};
};

TEST(StaticsTest, EveryStaticFieldGoesBackToItsDeclaredValueAtReset) {
    Flags::Locked = false;
    Flags::Count += 4;
    ++Flags::Count;
    Flags::Seen[1] = true;
    ASSERT_FALSE(Flags::Locked);
    ASSERT_EQ(Flags::Count, 5);
    ASSERT_TRUE(Flags::Seen[1]);

    engine::Statics::ResetAll();

    // Locked is declared true, so a reset that merely zeroed it would fail here.
    EXPECT_TRUE(Flags::Locked);
    EXPECT_EQ(Flags::Count, 0);
    EXPECT_FALSE(Flags::Seen[1]);
}

}  // namespace
