/*
 * Checks the two kinds of trigger that tell a door about the guest. The detector publishes a
 * static flag while the tagged guest is inside its volume and faces it, and an E press while
 * facing holds that flag for a time after the guest turns away. The side triggers write a static
 * flag of their door class, true from the entering side and false from the exiting side. Tests
 * place and turn the guest directly, then step frames so that triggers and flags catch up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Core/GameObject.h"
#include "DoorFixture.h"
#include "Physics/BoxCollider.h"
#include "Scripts/Gameplay/Doors/CheckIfCloseDoorCollider2.h"
#include "Scripts/Gameplay/Doors/Door1Manager.h"
#include "Scripts/Gameplay/Doors/Door1Manager2.h"
#include "Scripts/Gameplay/Doors/Door1Manager3.h"
#include "Scripts/Gameplay/Doors/Door2Manager.h"
#include "Scripts/Gameplay/Doors/Door3Manager.h"
#include "Scripts/Gameplay/Doors/Door3Manager2.h"
#include "Scripts/Gameplay/Doors/Door4Manager.h"
#include "Scripts/Gameplay/Doors/Door5Manager.h"
#include "Scripts/Gameplay/Doors/Door6Manager.h"
#include "Scripts/Gameplay/Doors/Door7Manager.h"
#include "Scripts/Gameplay/Doors/DoorWCManager.h"
#include "Scripts/Gameplay/Doors/Enter2Collider1.h"
#include "Scripts/Gameplay/Doors/Enter2Collider3.h"
#include "Scripts/Gameplay/Doors/EnterCollider1.h"
#include "Scripts/Gameplay/Doors/EnterCollider2.h"
#include "Scripts/Gameplay/Doors/EnterCollider3.h"
#include "Scripts/Gameplay/Doors/EnterCollider4.h"
#include "Scripts/Gameplay/Doors/EnterCollider5.h"
#include "Scripts/Gameplay/Doors/EnterCollider6.h"
#include "Scripts/Gameplay/Doors/EnterCollider7.h"
#include "Scripts/Gameplay/Doors/EnterColliderWC.h"
#include "Scripts/Gameplay/Doors/Exit2Collider1.h"
#include "Scripts/Gameplay/Doors/Exit2Collider3.h"
#include "Scripts/Gameplay/Doors/ExitCollider1.h"
#include "Scripts/Gameplay/Doors/ExitCollider2.h"
#include "Scripts/Gameplay/Doors/ExitCollider3.h"
#include "Scripts/Gameplay/Doors/ExitCollider4.h"
#include "Scripts/Gameplay/Doors/ExitCollider5.h"
#include "Scripts/Gameplay/Doors/ExitCollider6.h"
#include "Scripts/Gameplay/Doors/ExitCollider7.h"
#include "Scripts/Gameplay/Doors/ExitColliderWC.h"
#include "Time/Time.h"

namespace game {
namespace {

using engine::GameObject;
using engine::KeyCode;
using engine::Vector3;

GameObject* Volume(const char* name, Vector3 at, Vector3 size) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    return go;
}

// Door 2's detector alone at (0, 1.3, 0), a volume 3 x 2.6 x 5 across a wall along x.
class DoorDetectorTest : public DoorFixture {
protected:
    void SetUp() override {
        DoorFixture::SetUp();
        Volume("Detector", {0.0f, 1.3f, 0.0f}, {3.0f, 2.6f, 5.0f})->AddComponent<CheckIfCloseDoorCollider2>();
        Step();
    }
    // The default spot lies inside the detector, whose z range is -2.5 to 2.5, and 2 units south
    // of its centre; with yaw 0 the guest then looks straight at it. Three frames give the physics
    // time to report the overlap.
    void Enter(Vector3 at = {0.0f, 1.1f, -2.0f}) {
        player->transform().SetPosition(at);
        Step(3);
    }
    // The body's forward direction with the given horizontal dot towards the detector from the
    // south (+z is towards it), and a pitch.
    void Turn(float yawDegrees, float pitchDegrees = 0.0f) {
        player->transform().SetEulerAngles({pitchDegrees, yawDegrees, 0.0f});
        Step();
    }
    static bool Close() { return CheckIfCloseDoorCollider2::IsCloseToDoor; }
};

// A yaw whose forward direction has a z component of exactly 0.7 in float.
float YawWithForwardZ(GameObject& body, float wanted) {
    // acos(0.7) is about 45.57 degrees, but rounding can miss an exact 0.7. From there the loop
    // moves one representable float at a time: z falls as yaw grows from 0 to 90, so a z too large
    // steps the yaw up and one too small steps it down.
    float yaw = std::acos(wanted) * 180.0f / 3.14159265f;
    for (int i = 0; i < 20000; ++i) {
        body.transform().SetEulerAngles({0.0f, yaw, 0.0f});
        const float z = body.transform().forward().z;
        if (z == wanted) return yaw;
        yaw = std::nextafter(yaw, z > wanted ? 90.0f : 0.0f);
    }
    // No hit within the tries; NaN makes the caller fail with a message instead of testing a near
    // miss as exact.
    return NAN;
}

TEST_F(DoorDetectorTest, TheGuestFacesTheDoorAboveADotOfPointSevenOnTheFlattenedDirection) {
    Enter();
    const float exact = YawWithForwardZ(*player, 0.7f);
    ASSERT_FALSE(std::isnan(exact)) << "a forward direction of exactly 0.7 exists";
    // The dot must be greater than 0.7, so exactly 0.7 fails. The flattened direction is not
    // stretched back to length 1: 30 degrees of pitch leave cos 30 = 0.87 and pass, 50 degrees
    // leave 0.64 and fail, though the yaw is perfect.
    const struct {
        const char* what;
        float yaw, pitch;
        bool close;
    } cases[] = {
        {"straight at it", 0.0f, 0.0f, true},
        {"dot exactly 0.7", exact, 0.0f, false},
        {"dot just above 0.7", exact - 0.5f, 0.0f, true},
        {"looking 30 degrees down, the height difference ignored", 0.0f, 30.0f, true},
        {"looking 50 degrees up shortens the horizontal part", 0.0f, -50.0f, false},
        {"turned aside", 90.0f, 0.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Turn(c.yaw, c.pitch);
        EXPECT_EQ(Close(), c.close);
    }
}

TEST_F(DoorDetectorTest, StandingOnTheDetectorsSpotIsNotFacingIt) {
    Enter({0.0f, 1.1f, 0.0f});
    Turn(0.0f);
    EXPECT_FALSE(Close());
}

TEST_F(DoorDetectorTest, AnEWhileFacingHoldsTheFlagForOneAndAQuarterSecondsAfterTheLastPress) {
    Enter();
    Turn(0.0f);
    Tap(KeyCode::E);
    StepSeconds(0.5);
    Tap(KeyCode::E);  // pushes the end of the hold
    // Read after the press, so the hold began no later than this. The loop stops at 1.2 s, just
    // inside the 1.25 s hold, and 0.1 s more goes beyond its end. With the guest turned away only
    // the hold keeps the flag up, and one counted from the first press would end about 0.5 s too
    // early.
    const float pressed = engine::Time::time();
    Turn(180.0f);
    while (engine::Time::time() <= pressed + 1.2f) {
        ASSERT_TRUE(Close()) << "at " << engine::Time::time() - pressed;
        Step();
    }
    StepSeconds(0.1);
    EXPECT_FALSE(Close());
}

TEST_F(DoorDetectorTest, AnEWhileNotFacingHoldsNothing) {
    Enter();
    Turn(0.0f);
    ASSERT_TRUE(Close());
    Turn(180.0f);
    Tap(KeyCode::E);
    EXPECT_FALSE(Close());
}

TEST_F(DoorDetectorTest, LeavingInsideAHoldDropsTheFlagAndComingBackUnfacedPublishesNothing) {
    Enter();
    Turn(0.0f);
    Tap(KeyCode::E);
    Enter({0.0f, 1.1f, -10.0f});
    EXPECT_FALSE(Close()) << "leaving publishes at once";
    Turn(180.0f);
    // Back inside well before 1.25 s have passed since E, but leaving ended the hold, so it does
    // not resume.
    Enter();
    EXPECT_FALSE(Close());
    StepSeconds(1.5);
    EXPECT_FALSE(Close());
    Turn(0.0f);
    EXPECT_TRUE(Close());
}

TEST_F(DoorDetectorTest, OnlyTheTagPlayerCounts) {
    player->tag = "Untagged";
    Enter();
    Turn(0.0f);
    EXPECT_FALSE(Close());
}

// Each side trigger writes the side of its own door class and of no other.
template <class Enter, class Exit, class Door>
struct Sides {
    using EnterSide = Enter;
    using ExitSide = Exit;
    using DoorClass = Door;
};

template <class S>
class SideTriggerTest : public DoorFixture {
protected:
    void Walk(Vector3 at) {
        player->transform().SetPosition(at);
        Step(3);
    }
};

using SidePairs = ::testing::Types<
    Sides<EnterCollider1, ExitCollider1, Door1Manager>, Sides<Enter2Collider1, Exit2Collider1, Door1Manager2>,
    Sides<EnterCollider2, ExitCollider2, Door2Manager>, Sides<EnterCollider3, ExitCollider3, Door3Manager>,
    Sides<Enter2Collider3, Exit2Collider3, Door3Manager2>, Sides<EnterCollider4, ExitCollider4, Door4Manager>,
    Sides<EnterCollider5, ExitCollider5, Door5Manager>, Sides<EnterCollider6, ExitCollider6, Door6Manager>,
    Sides<EnterCollider7, ExitCollider7, Door7Manager>, Sides<EnterColliderWC, ExitColliderWC, DoorWCManager>>;
TYPED_TEST_SUITE(SideTriggerTest, SidePairs);

bool AnySideFlag() {
    // Eleven flags for ten pairs: Door1Manager3 is in no pair, so its flag has to stay false in
    // every run.
    return Door1Manager::IsItEntringOrExiting || Door1Manager2::IsItEntringOrExiting ||
           Door1Manager3::IsItEntringOrExiting || Door2Manager::IsItEntringOrExiting ||
           Door3Manager::IsItEntringOrExiting || Door3Manager2::IsItEntringOrExiting ||
           Door4Manager::IsItEntringOrExiting || Door5Manager::IsItEntringOrExiting ||
           Door6Manager::IsItEntringOrExiting || Door7Manager::IsItEntringOrExiting ||
           DoorWCManager::IsItEntringOrExiting;
}

TYPED_TEST(SideTriggerTest, EnteringASideRecordsItForItsDoorClassAlone) {
    // The two sides span z from -2.5 to -1 and from 1 to 2.5, leaving a gap, so the volumes do not
    // overlap.
    Volume("EnterSide", {0.0f, 1.3f, -1.75f}, {2.4f, 2.6f, 1.5f})->AddComponent<typename TypeParam::EnterSide>();
    Volume("ExitSide", {0.0f, 1.3f, 1.75f}, {2.4f, 2.6f, 1.5f})->AddComponent<typename TypeParam::ExitSide>();
    // The base class depends on the template parameter, so its members are found only through
    // this->.
    this->Step();
    EXPECT_FALSE(AnySideFlag()) << "exiting until a side is entered";
    this->Walk({0.0f, 1.1f, -1.75f});
    EXPECT_TRUE(TypeParam::DoorClass::IsItEntringOrExiting);
    // Clearing the flag just raised leaves AnySideFlag to report the others. It is raised again
    // afterwards, so that leaving has a true value to preserve.
    TypeParam::DoorClass::IsItEntringOrExiting = false;
    EXPECT_FALSE(AnySideFlag()) << "no other door class was written";
    TypeParam::DoorClass::IsItEntringOrExiting = true;
    this->Walk({0.0f, 1.1f, -10.0f});
    EXPECT_TRUE(TypeParam::DoorClass::IsItEntringOrExiting) << "leaving changes nothing";
    this->Walk({0.0f, 1.1f, 1.75f});
    EXPECT_FALSE(TypeParam::DoorClass::IsItEntringOrExiting);
}

}  // namespace
}  // namespace game
