#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "Core/GameObject.h"
#include "Engine/Engine.h"
#include "Scenes/SceneManager.h"
#include "Scripts/Ads/TimerAds.h"
#include "Support/AllocationCounter.h"
#include "Support/FirstNight.h"

namespace {

// A minute of the first night allocates nothing, its ad break shown, switched to "tap to close"
// and hidden again within it. HOTEL_ALLOC_TRACE=1 prints where each allocation came from.
TEST(NightFrameAllocationTest, SteadyFirstNightFrameAllocatesNothing) {
    bench::FirstNight night;
    ASSERT_EQ(night.error(), "");
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "FirstNight");
    ASSERT_TRUE(game::TimerAds::Instance && game::TimerAds::Instance->AdsBreak_Panel);
    const engine::GameObject& panel = *game::TimerAds::Instance->AdsBreak_Panel;

    const uint64_t before = bench::AllocationCounter::count();
    bench::AllocationCounter::StartTrace();
    int shownFrames = 0;
    int hides = 0;
    for (int frame = 0; frame < 3600; ++frame) {
        const bool wasShown = panel.activeSelf();
        engine::Engine::Step();
        shownFrames += panel.activeSelf() ? 1 : 0;
        hides += wasShown && !panel.activeSelf() ? 1 : 0;
    }
    bench::AllocationCounter::StopTrace("the first night");
    const uint64_t allocations = bench::AllocationCounter::count() - before;

    EXPECT_GT(shownFrames, 0);
    EXPECT_GE(hides, 1);
    EXPECT_EQ(allocations, 0u);
}

// The guest walking to and fro through the lobby for a minute allocates nothing either.
TEST(NightFrameAllocationTest, WalkingThroughTheLobbyAllocatesNothing) {
    bench::FirstNight night;
    ASSERT_EQ(night.error(), "");
    const engine::GameObject* guest = engine::GameObject::FindWithTag("Player");
    ASSERT_TRUE(guest);
    const float start = guest->transform().position().z;
    for (int frame = 0; frame < 180; ++frame) night.StepWalking();

    const uint64_t before = bench::AllocationCounter::count();
    bench::AllocationCounter::StartTrace();
    float farthest = start;
    for (int frame = 0; frame < 3600; ++frame) {
        night.StepWalking();
        farthest = std::max(farthest, guest->transform().position().z);
    }
    bench::AllocationCounter::StopTrace("walking through the lobby");

    EXPECT_GT(farthest, start + 4.0f) << "the guest walked";
    EXPECT_EQ(bench::AllocationCounter::count() - before, 0u);
}

}  // namespace
