/*
 * Moves a character controller through scenes built from boxes and compares where it ends, what it
 * touched and how fast it went with values worked out from the geometry. The fixture lays a floor
 * whose top is at y = 0, and the tests add walls, ramps or steps to it. Some tests call Move
 * directly to examine single motions; others use Walk, which drives the mover for a number of
 * seconds and lets it fall. The parameterised suites try values on both sides of a limit, so the
 * limit is pinned between the nearest two.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>

#include "Core/Math.h"
#include "Physics/BoxCollider.h"
#include "PhysicsFixture.h"

namespace engine::testing {
namespace {

// The default mover standing on the floor: half its height plus its skin above the floor's top.
constexpr float kStandingY = 1.08f;

class CharacterControllerTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // The centre lies half the thickness below zero, which puts the top face at y = 0, the
        // level that kStandingY counts from.
        floor = Box("Floor", {0.0f, -0.5f, 0.0f}, {80.0f, 1.0f, 80.0f});
    }

    // A slab whose top face rises towards +x from floor level at x = `footX`.
    static GameObject* Ramp(float degrees, float footX) {
        GameObject* ramp = Box("Ramp", Vector3(0.0f), {12.0f, 0.2f, 6.0f});
        Transform& t = ramp->transform();
        t.SetRotation(math::Euler(0.0f, 0.0f, degrees));
        // Whichever way a positive angle turns, the slab's own x axis ends up pointing upwards, so
        // callers give a plain steepness between 0 and 90 degrees.
        if (t.right().y < 0.0f) t.SetRotation(math::Euler(0.0f, 0.0f, -degrees));
        // From the foot, go half the length up the slope and half the thickness below the surface,
        // so the lower edge of the top face lands on (footX, 0). For 30 degrees and footX 1 the
        // centre is near (6.25, 2.91).
        t.SetPosition(Vector3(footX, 0.0f, 0.0f) + t.right() * 6.0f - t.up() * 0.1f);
        return ramp;
    }

    static Vector3 At(const CharacterController& mover) { return mover.transform().position(); }

    GameObject* floor = nullptr;
};

TEST_F(CharacterControllerTest, AWallStopsTheMoverItsSkinAwayFromTheFace) {
    Box("Wall", {3.0f, 1.0f, 0.0f}, {1.0f, 4.0f, 20.0f});
    CharacterController* mover = Mover("Player", {0.0f, kStandingY, 0.0f});
    CollisionFlags last = CollisionFlags::None;
    // Sixty moves of 0.1 would reach x = 6, far past the wall, so the later ones press against it
    // and must neither creep forward nor stop reporting the contact.
    for (int i = 0; i < 60; ++i) last = mover->Move({0.1f, 0.0f, 0.0f});
    // The wall's near face is at 3 - 0.5 = 2.5; taking off the radius of 0.5 and the skin of 0.08
    // leaves 1.92.
    EXPECT_NEAR(At(*mover).x, 2.5f - 0.5f - 0.08f, 1e-3f);
    EXPECT_NEAR(At(*mover).z, 0.0f, 1e-4f);
    EXPECT_NEAR(At(*mover).y, kStandingY, 1e-4f);
    EXPECT_EQ(last, CollisionFlags::Sides);
}

TEST_F(CharacterControllerTest, AMoverPushedDiagonallyIntoAWallSlidesAlongIt) {
    Box("Wall", {3.0f, 1.0f, 0.0f}, {1.0f, 4.0f, 40.0f});
    CharacterController* mover = Mover("Player", {0.0f, kStandingY, 0.0f});
    for (int i = 0; i < 60; ++i) mover->Move({0.1f, 0.0f, 0.1f});
    EXPECT_NEAR(At(*mover).x, 1.92f, 1e-3f);
    // The blocked x motion must not cost any of the z motion: 60 * 0.1 = 6 arrives in full.
    EXPECT_NEAR(At(*mover).z, 6.0f, 1e-3f);
}

TEST_F(CharacterControllerTest, MovesReportTheSideThatTouched) {
    Box("Wall", {3.0f, 1.0f, 0.0f}, {1.0f, 4.0f, 4.0f});
    Box("Ceiling", {-6.0f, 3.0f, 0.0f}, {4.0f, 1.0f, 4.0f});
    struct Case {
        Vector3 start;
        Vector3 motion;
        CollisionFlags flags;
    };
    // The wall stops a mover at x = 1.92, so 1.8 + 0.5 touches it. The ceiling's underside is at
    // 2.5 and the mover's top with its skin at 2.16, so rising 0.5 touches that. The sideways move
    // in the open reports None although the mover stands on the floor: contact counts only where
    // the motion runs into something.
    const Case cases[] = {
        {{1.8f, kStandingY, 0.0f}, {0.5f, 0.0f, 0.0f}, CollisionFlags::Sides},
        {{0.0f, kStandingY, 0.0f}, {0.0f, -0.5f, 0.0f}, CollisionFlags::Below},
        {{-6.0f, kStandingY, 0.0f}, {0.0f, 0.5f, 0.0f}, CollisionFlags::Above},
        {{0.0f, kStandingY, 0.0f}, {0.5f, 0.0f, 0.0f}, CollisionFlags::None},
        {{1.8f, kStandingY, 0.0f}, {0.5f, -0.5f, 0.0f}, CollisionFlags::Sides | CollisionFlags::Below},
    };
    for (const Case& c : cases) {
        CharacterController* mover = Mover("Player", c.start);
        EXPECT_EQ(mover->Move(c.motion), c.flags)
            << "from x " << c.start.x << " by " << c.motion.x << ", " << c.motion.y;
        // Grounded follows the last move, so a mover on the floor that was moved purely sideways
        // does not count as grounded.
        EXPECT_EQ(mover->isGrounded(), (c.flags & CollisionFlags::Below) != CollisionFlags::None);
        // Several cases start at the same spot, so the mover must be gone at once and not stand in
        // the way of the next one.
        Object::DestroyImmediate(&mover->gameObject());
    }
}

TEST_F(CharacterControllerTest, AFallingMoverSpeedsUpAndLandsOnTheFloor) {
    CharacterController* mover = Mover("Player", {0.0f, 6.0f, 0.0f});
    Walk(*mover, Vector3(0.0f), 0.5);
    EXPECT_FALSE(mover->isGrounded());
    // Half of gravity 10 times 0.5 squared is 1.25, so the mover should be near 4.75. The
    // tolerance allows for a fall added up frame by frame.
    EXPECT_NEAR(At(*mover).y, 6.0f - 0.5f * 10.0f * 0.25f, 0.1f);
    EXPECT_NEAR(mover->velocity().y, -5.0f, 0.2f);
    // The whole drop of 4.92 takes about one second, so two seconds in total leave time to land
    // and come to rest.
    Walk(*mover, Vector3(0.0f), 1.5);
    EXPECT_TRUE(mover->isGrounded());
    EXPECT_NEAR(At(*mover).y, kStandingY, 1e-3f);
    // The speed gained in the fall must be gone after landing and not linger in the reported
    // velocity.
    EXPECT_NEAR(mover->velocity().y, 0.0f, 1e-3f);
}

TEST_F(CharacterControllerTest, AWalkingMoverReportsItsSpeedForTheWholeFrame) {
    CharacterController* mover = Mover("Player", {0.0f, kStandingY, 0.0f});
    Walk(*mover, {3.0f, 0.0f, 4.0f}, 0.5);
    EXPECT_TRUE(mover->isGrounded());
    EXPECT_NEAR(mover->velocity().x, 3.0f, 1e-3f);
    EXPECT_NEAR(mover->velocity().z, 4.0f, 1e-3f);
    EXPECT_NEAR(At(*mover).z, 4.0f * 0.5f, 0.1f);
}

struct Slope {
    float degrees;
    bool climbs;
};

class RampTest : public CharacterControllerTest, public ::testing::WithParamInterface<Slope> {};

// The limit lies between 40 and 55 degrees. Nine units of walking lead well past the foot of the
// ramp at x = 1, so a mover that ends before it was held back by the slope and did not simply run
// out of time.
TEST_P(RampTest, MoversClimbSlopesUpToTheirLimitOnly) {
    Ramp(GetParam().degrees, 1.0f);
    CharacterController* mover = Mover("Player", {-1.0f, kStandingY, 0.0f});
    Walk(*mover, {6.0f, 0.0f, 0.0f}, 1.5);
    if (GetParam().climbs) {
        EXPECT_GT(At(*mover).y, kStandingY + 1.0f);
        EXPECT_GT(At(*mover).x, 3.0f);
    } else {
        EXPECT_LT(At(*mover).y, kStandingY + 0.1f);
        EXPECT_LT(At(*mover).x, 1.0f);
    }
}

// The angle is cut to a whole number for the test name, as in "20Degrees". Names must be unique
// within the suite, so two slopes may not share the same whole degree.
INSTANTIATE_TEST_SUITE_P(Slopes, RampTest,
                         ::testing::Values(Slope{20.0f, true}, Slope{40.0f, true}, Slope{55.0f, false},
                                           Slope{70.0f, false}),
                         [](const auto& info) { return std::to_string(int(info.param.degrees)) + "Degrees"; });

TEST_F(CharacterControllerTest, AMoverStandsOnAWalkableSlopeWithoutSliding) {
    Ramp(30.0f, 1.0f);
    CharacterController* mover = Mover("Player", {5.0f, 6.0f, 0.0f});
    Walk(*mover, Vector3(0.0f), 2.0);
    ASSERT_TRUE(mover->isGrounded());
    // The resting place is taken from the first run rather than calculated; two more seconds under
    // gravity may then shift it by no more than a ten-thousandth.
    const Vector3 landed = At(*mover);
    EXPECT_GT(landed.y, kStandingY + 1.0f);
    Walk(*mover, Vector3(0.0f), 2.0);
    EXPECT_NEAR(At(*mover).x, landed.x, 1e-4f);
    EXPECT_NEAR(At(*mover).y, landed.y, 1e-4f);
}

struct Step {
    float height;
    bool climbs;
};

class StepTest : public CharacterControllerTest, public ::testing::WithParamInterface<Step> {};

// The box starts at x = 1 with its top at height h, and the mover has time to reach x = 5. Heights
// 0.28 and 0.32 enclose the step offset.
TEST_P(StepTest, MoversClimbStepsUpToTheirStepOffsetOnly) {
    const float h = GetParam().height;
    Box("Step", {4.0f, h * 0.5f, 0.0f}, {6.0f, h, 6.0f});
    CharacterController* mover = Mover("Player", {-1.0f, kStandingY, 0.0f});
    Walk(*mover, {4.0f, 0.0f, 0.0f}, 1.5);
    if (GetParam().climbs) {
        EXPECT_NEAR(At(*mover).y, h + kStandingY, 0.02f);
        EXPECT_GT(At(*mover).x, 3.0f);
    } else {
        // Stopped where its rounded bottom (radius and skin, 0.58) meets the step's edge.
        const float below = std::max(0.0f, 0.58f - h);
        EXPECT_NEAR(At(*mover).y, kStandingY, 0.02f);
        // Pythagoras on the rounded bottom, whose centre is 0.58 above the floor. For h = 0.32 the
        // edge lies 0.26 below that centre, so the mover stops about 0.52 short of it, near x =
        // 0.48. From h = 0.58 upwards the full 0.58 counts, which gives 0.42.
        EXPECT_NEAR(At(*mover).x, 1.0f - std::sqrt(0.58f * 0.58f - below * below), 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, StepTest,
                         ::testing::Values(Step{0.2f, true}, Step{0.28f, true}, Step{0.32f, false}, Step{0.45f, false},
                                           Step{0.6f, false}, Step{1.0f, false}),
                         [](const auto& info) { return "Height" + std::to_string(int(info.param.height * 100)); });

// A mover that stands still presses into the same floor with the same move every frame; a change
// to that floor made by code must still reach it.
struct FloorChange {
    const char* name;
    std::function<void(GameObject& floor)> change;
    float lowestY;
    float highestY;
};

// Lets a failure name the change instead of dumping the bytes of the struct.
void PrintTo(const FloorChange& change, std::ostream* out) { *out << change.name; }

class FloorChangeTest : public CharacterControllerTest, public ::testing::WithParamInterface<FloorChange> {};

TEST_P(FloorChangeTest, AStandingMoverFollowsAChangeOfItsFloor) {
    CharacterController* mover = Mover("Player", {0.0f, kStandingY, 0.0f});
    // Half a second of standing makes the mover repeat the same move on an unchanged floor, the
    // state in which a remembered result could go stale.
    Walk(*mover, Vector3(0.0f), 0.5);
    ASSERT_NEAR(At(*mover).y, kStandingY, 1e-3f);
    GetParam().change(*floor);
    Walk(*mover, Vector3(0.0f), 1.0);
    EXPECT_GE(At(*mover).y, GetParam().lowestY);
    EXPECT_LE(At(*mover).y, GetParam().highestY);
}

// Lowering the floor puts its top at -0.5, so the mover has to settle 0.5 lower. In the last three
// cases the floor stops carrying it; one second of falling covers about five units, so ending at
// least two below is a wide margin, and the lower bound is left open.
INSTANTIATE_TEST_SUITE_P(
    Changes, FloorChangeTest,
    ::testing::Values(
        FloorChange{"Lowered",
                    [](GameObject& f) {
                        f.transform().SetPosition({0.0f, -1.0f, 0.0f});
                    },
                    kStandingY - 0.501f, kStandingY - 0.499f},
        FloorChange{"Thickened",
                    [](GameObject& f) {
                        // The box grows about its centre at -0.5, so its top rises to 0.5 into the
                        // standing mover, which has to be lifted by that amount.
                        f.GetComponent<BoxCollider>()->SetSize({80.0f, 2.0f, 80.0f});
                    },
                    kStandingY + 0.499f, kStandingY + 0.501f},
        FloorChange{"Disabled", [](GameObject& f) { f.GetComponent<BoxCollider>()->SetEnabled(false); }, -INFINITY,
                    kStandingY - 2.0f},
        FloorChange{"MadeATrigger", [](GameObject& f) { f.GetComponent<BoxCollider>()->SetIsTrigger(true); }, -INFINITY,
                    kStandingY - 2.0f},
        FloorChange{"Deactivated", [](GameObject& f) { f.SetActive(false); }, -INFINITY, kStandingY - 2.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterControllerTest, AMoverIgnoresTriggersAndItsOwnChildren) {
    Box("Volume", {2.0f, 1.0f, 0.0f}, {1.0f, 4.0f, 4.0f}, true);
    CharacterController* mover = Mover("Player", {0.0f, kStandingY, 0.0f});
    GameObject* held = Box("Held", {0.8f, kStandingY, 0.0f}, {0.4f, 0.4f, 0.4f});
    // The held box spans x from 0.6 to 1.0, right in the mover's path. Being a child is what keeps
    // it from blocking; the trigger volume further on is ignored for being a trigger.
    held->transform().SetParent(&mover->transform());
    for (int i = 0; i < 40; ++i) mover->Move({0.1f, 0.0f, 0.0f});
    EXPECT_NEAR(At(*mover).x, 4.0f, 1e-3f);
}

// A mover asked to go nowhere sensible stays where it is, whatever the fault upstream, and says so
// once; the conversions of its step count never see such a motion.
TEST_F(CharacterControllerTest, AMotionNotFiniteOrAbsurdlyLongMovesNothing) {
    const float inf = std::numeric_limits<float>::infinity();
    CharacterController* mover = Mover("Player", {0.0f, kStandingY, 0.0f});
    // Covers infinities of both signs, a NaN, lengths whose squares overflow a float, and 1001, an
    // ordinary number that is still refused as too long.
    for (const Vector3& motion : {Vector3(inf, 0.0f, 0.0f), Vector3(0.0f, -inf, 0.0f), Vector3(std::nanf(""), 0, 0),
                                  Vector3(1e30f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1e20f), Vector3(1001.0f, 0, 0)}) {
        EXPECT_EQ(mover->Move(motion), CollisionFlags::None);
        // Compared exactly, since a refused motion must not alter the position even by rounding.
        EXPECT_EQ(At(*mover), Vector3(0.0f, kStandingY, 0.0f));
    }
    int said = 0;
    for (const LogLine& line : Debug::Captured()) said += line.text.find("Move refused a motion") != std::string::npos;
    // Six refused motions, one line in the log.
    EXPECT_EQ(said, 1);
    // An ordinary motion afterwards still works, so a refusal leaves no lasting state that blocks
    // the mover.
    mover->Move({1.0f, 0.0f, 0.0f});
    EXPECT_NEAR(At(*mover).x, 1.0f, 1e-4f);
}

TEST_F(CharacterControllerTest, AnInactiveMoverStaysAndSaysWhy) {
    CharacterController* mover = Mover("Player", {0.0f, kStandingY, 0.0f});
    mover->SetEnabled(false);
    EXPECT_EQ(mover->Move({1.0f, 0.0f, 0.0f}), CollisionFlags::None);
    EXPECT_NEAR(At(*mover).x, 0.0f, 1e-6f);
    EXPECT_TRUE(Logged("inactive controller"));
}

}  // namespace
}  // namespace engine::testing
