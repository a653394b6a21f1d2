/*
 * Runs the chase host frame by frame and checks that its steady push north follows the time scale,
 * and that its trigger box sets the catch flag for a guest in its path but not for one beside it.
 */
#include <gtest/gtest.h>

#include "InteractFixture.h"
#include "Scripts/Gameplay/Scares/BrommWalkForward.h"
#include "Scripts/Gameplay/Scares/IfBrommCatchsYou.h"
#include "Scripts/Player/CharacterControler2.h"
#include "Time/Time.h"

namespace game {
namespace {

// The chase's running host: a catch box pushed north, and a guest standing in its way or beside it.
class ChaseHostTest : public InteractFixture {
protected:
    void SetUp() override {
        InteractFixture::SetUp();
        host = engine::GameObject::Create("BrommRunning");
        host->transform().SetPosition({0.0f, 1.1f, -10.0f});
        auto* box = host->AddComponent<engine::BoxCollider>();
        box->SetSize({1.5f, 2.0f, 1.5f});
        box->SetIsTrigger(true);
        host->AddComponent<IfBrommCatchsYou>();
        mover = host->AddComponent<BrommWalkForward>();
        mover->speed = 4.0f;
    }
    engine::GameObject* host = nullptr;
    BrommWalkForward* mover = nullptr;
};

TEST_F(ChaseHostTest, TheHostMovesNorthOnTheScaledClockOnly) {
    // One frame runs first, so the measured second holds no start-up frame.
    Step();
    const float z0 = host->transform().position().z;
    StepSeconds(1.0);
    EXPECT_NEAR(host->transform().position().z - z0, 4.0f, 0.1f);
    EXPECT_FLOAT_EQ(host->transform().position().x, 0.0f);
    EXPECT_FLOAT_EQ(host->transform().position().y, 1.1f);
    engine::Time::SetTimeScale(0.0f);
    const float z1 = host->transform().position().z;
    StepSeconds(2.0);
    EXPECT_FLOAT_EQ(host->transform().position().z, z1);
}

TEST_F(ChaseHostTest, TheHostCatchesAGuestInItsWayAndPassesOneBesideIt) {
    // The box reaches 0.75 m to each side of x = 0, so a guest at x = 3 stays clear. Four seconds
    // at 4 m/s carry the host from z = -10 to about z = 6, past him.
    WalkTo({3.0f, 1.1f, 0.0f});
    StepSeconds(4.0);
    EXPECT_GT(host->transform().position().z, 3.0f);
    EXPECT_FALSE(CharacterControler2::JumpScareBool) << "a guest beside the host's line is not caught";
    // Two more seconds cover 8 m, from about z = 6 to 14, so the host runs over z = 10.
    WalkTo({0.0f, 1.1f, 10.0f});
    StepSeconds(2.0);
    EXPECT_TRUE(CharacterControler2::JumpScareBool);
}

}  // namespace
}  // namespace game
