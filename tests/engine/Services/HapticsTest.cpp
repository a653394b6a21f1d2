/*
 * Checks that haptic and share requests are kept by headless backends, where tests can read them
 * back in order and unchanged. A new boot starts with an empty haptics list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineTest.h"
#include "Services/Haptics.h"
#include "Services/ShareSheet.h"

namespace engine::testing {
namespace {

using HapticsTest = EngineTest;

TEST_F(HapticsTest, RequestsAreRecordedInOrderAndForgottenAtBoot) {
    Haptics::Play(HapticType::Selection);
    Haptics::Play(HapticType::HeavyImpact);
    Haptics::Play(HapticType::Selection);
    // A fatal assertion, because the next line dereferences the pointer.
    ASSERT_NE(Haptics::headless(), nullptr);
    // Repeats are not merged: Selection is listed twice, around HeavyImpact.
    EXPECT_EQ(Haptics::headless()->requests(),
              (std::vector<HapticType>{HapticType::Selection, HapticType::HeavyImpact, HapticType::Selection}));

    BootWith(TestAssets(), TempDir("data"));
    EXPECT_TRUE(Haptics::headless()->requests().empty());
}

TEST_F(HapticsTest, ShareRequestsAreRecordedWithTheirSubject) {
    ShareSheet::Share("Hotel Nights", "Hey, Check this App!,\nhttps://store.example.com/details?id=x");
    ASSERT_NE(ShareSheet::headless(), nullptr);
    ASSERT_EQ(ShareSheet::headless()->requests().size(), 1u);
    EXPECT_EQ(ShareSheet::headless()->requests()[0].subject, "Hotel Nights");
    // The line break in the text has to survive, as it separates the message from the link.
    EXPECT_EQ(ShareSheet::headless()->requests()[0].text,
              "Hey, Check this App!,\nhttps://store.example.com/details?id=x");
}

}  // namespace
}  // namespace engine::testing
