/*
 * Runs one set of typed tests over ten door cases, then checks with plain tests what sets single
 * doors apart: keys, the bed's outline, separate locks and absent parts. DoorCase ties a manager
 * class to its detector, template and lock at start; DoorTest places that template and steps a
 * frame so that the manager has started. The tests then write the static lock, move the guest, tap
 * E and read the animator's bools, the prompt and counted log lines. The last fixture loads the
 * FirstNight scene instead and measures how far the guest can walk.
 */
#include <gtest/gtest.h>

#include <optional>

#include "DoorFixture.h"
#include "Scenes/SceneManager.h"
#include "Scripts/Gameplay/Doors/CheckIfCloseDoorCollider1.h"
#include "Scripts/Gameplay/Doors/CheckIfCloseDoorCollider2.h"
#include "Scripts/Gameplay/Doors/CheckIfCloseDoorCollider3.h"
#include "Scripts/Gameplay/Doors/CheckIfCloseDoorCollider4.h"
#include "Scripts/Gameplay/Doors/CheckIfCloseDoorCollider5.h"
#include "Scripts/Gameplay/Doors/CheckIfCloseDoorCollider6.h"
#include "Scripts/Gameplay/Doors/CheckIfCloseDoorCollider7.h"
#include "Scripts/Gameplay/Doors/CheckIfCloseDoorColliderWC.h"
#include "Scripts/Gameplay/Doors/Door1Manager.h"
#include "Scripts/Gameplay/Doors/Door1Manager2.h"
#include "Scripts/Gameplay/Doors/Door2Manager.h"
#include "Scripts/Gameplay/Doors/Door3Manager.h"
#include "Scripts/Gameplay/Doors/Door3Manager2.h"
#include "Scripts/Gameplay/Doors/Door4Manager.h"
#include "Scripts/Gameplay/Doors/Door5Manager.h"
#include "Scripts/Gameplay/Doors/Door6Manager.h"
#include "Scripts/Gameplay/Doors/Door7Manager.h"
#include "Scripts/Gameplay/Doors/DoorWCManager.h"
#include "Scripts/Gameplay/Keys/PickUpKEy2.h"
#include "Scripts/Gameplay/Keys/pictureFraim.h"
#include "Scripts/Gameplay/OutlinedObjects.h"
#include "UI/Outline.h"

namespace game {
namespace {

using engine::GameObject;
using engine::KeyCode;

// A door class, the template the scenes place it with, its detector and its lock at start.
template <class D, class Detector, bool LockedAtStart>
struct DoorCase {
    using Door = D;
    using Close = Detector;
    // False for the two door 3 classes only; the other eight cases expect the start to lock the
    // door.
    static constexpr bool lockedAtStart = LockedAtStart;
    // Has no general body, so each alias needs its own specialization below. A new door takes an
    // alias, a specialization and an entry in Doors.
    static const char* Template();
};

using Door1Case = DoorCase<Door1Manager, CheckIfCloseDoorCollider1, true>;
using Door1LaterCase = DoorCase<Door1Manager2, CheckIfCloseDoorCollider1, true>;
using Door2Case = DoorCase<Door2Manager, CheckIfCloseDoorCollider2, true>;
using Door3Case = DoorCase<Door3Manager, CheckIfCloseDoorCollider3, false>;
using Door3LaterCase = DoorCase<Door3Manager2, CheckIfCloseDoorCollider3, false>;
using Door4Case = DoorCase<Door4Manager, CheckIfCloseDoorCollider4, true>;
using Door5Case = DoorCase<Door5Manager, CheckIfCloseDoorCollider5, true>;
using Door6Case = DoorCase<Door6Manager, CheckIfCloseDoorCollider6, true>;
using Door7Case = DoorCase<Door7Manager, CheckIfCloseDoorCollider7, true>;
using DoorWCCase = DoorCase<DoorWCManager, CheckIfCloseDoorColliderWC, true>;

// The language wants these specializations declared before their first use, so keep them above the
// tests. The two door 1 classes share a detector class but name different templates.
template <>
const char* Door1Case::Template() {
    return "Door1FirstNight";
}
template <>
const char* Door1LaterCase::Template() {
    return "Door1";
}
template <>
const char* Door2Case::Template() {
    return "Door2";
}
template <>
const char* Door3Case::Template() {
    return "Door3FirstNight";
}
template <>
const char* Door3LaterCase::Template() {
    return "Door3";
}
template <>
const char* Door4Case::Template() {
    return "Door4";
}
template <>
const char* Door5Case::Template() {
    return "Door5";
}
template <>
const char* Door6Case::Template() {
    return "Door6";
}
template <>
const char* Door7Case::Template() {
    return "Door7";
}
template <>
const char* DoorWCCase::Template() {
    return "DoorWC";
}

template <class C>
class DoorTest : public DoorFixture {
protected:
    using Door = typename C::Door;
    void SetUp() override {
        DoorFixture::SetUp();
        PlaceDoor(C::Template());
        manager = door->GetComponent<Door>();
        // Room 5's door is always open in the scenes; the template's steps are tested on its lock.
        manager->IsAlwaysOpen = false;
        // The manager starts in this frame, so the override has to come first: an always open door
        // unlocks itself every frame, and door 5's case expects a lock at start.
        Step();
    }
    Door* manager = nullptr;
};

using Doors = ::testing::Types<Door1Case, Door1LaterCase, Door2Case, Door3Case, Door3LaterCase, Door4Case, Door5Case,
                               Door6Case, Door7Case, DoorWCCase>;
// Each TYPED_TEST below runs once per entry in Doors. The fixture's members need this-> there,
// because the base class depends on TypeParam.
TYPED_TEST_SUITE(DoorTest, Doors);

TYPED_TEST(DoorTest, TheTemplateHoldsEveryPartAndTheStartSetsTheLock) {
    EXPECT_EQ(bool(TypeParam::Door::DoorIsLocked), TypeParam::lockedAtStart);
    EXPECT_TRUE(this->manager->E_UiLocked && this->manager->DoorAnimator && this->manager->OpenDoorSound &&
                this->manager->LockedDoorSound);
    // A door's start logs the name of a part that is not set, so a log without the name means that
    // the part was found.
    for (const char* part :
         {"E_UiLocked", "DoorAnimator", "OpenDoorSound", "LockedDoorSound", "detector", "refusalLine"}) {
        EXPECT_FALSE(this->Logged(part)) << part << ": the template holds it";
    }
    EXPECT_FALSE(this->PromptShown());
}

TYPED_TEST(DoorTest, ALockedDoorOnlySoundsItsLockAndKeepsOffering) {
    TypeParam::Door::DoorIsLocked = true;
    this->StandAt(0.0f, -2.0f);
    // Stops the test if the guest is not detected, as the sounds counted below would then say
    // nothing about the lock.
    ASSERT_TRUE(TypeParam::Close::IsCloseToDoor);
    EXPECT_TRUE(this->PromptShown());
    // Two presses without a wait in between, because a locked try must not use up the prompt or
    // start a hold: the count has to be 1, then 2.
    for (int press = 1; press <= 2; ++press) {
        this->Tap(KeyCode::E);
        EXPECT_EQ(this->LockedSounds(), press);
        EXPECT_TRUE(this->PromptShown());
    }
    EXPECT_EQ(this->OpenSounds(), 0);
    EXPECT_FALSE(this->Opened("OpenTheDoor") || this->Opened("IOpenTheDoor"));
}

TYPED_TEST(DoorTest, AnUnlockedDoorOpensAwayFromTheSideTheGuestCameFromAndReArmsOnceTheHoldHasRunOut) {
    TypeParam::Door::DoorIsLocked = false;
    // At z -2 the log says Entring and OpenTheDoor is set while IOpenTheDoor stays false; at z 2
    // the two bools swap.
    const struct {
        float z;
        const char* log;
        const char* opened;
        const char* closed;
    } sides[] = {{-2.0f, "Entring", "OpenTheDoor", "IOpenTheDoor"}, {2.0f, "Exiting", "IOpenTheDoor", "OpenTheDoor"}};
    // Runs on over both sides because the captured log does: 1 after the first pass, 2 after the
    // second. Each side's own word is still counted once, as each side is opened once.
    int opens = 0;
    for (const auto& side : sides) {
        SCOPED_TRACE(side.log);
        this->Away();
        this->StandAt(0.0f, side.z);
        ASSERT_TRUE(this->PromptShown());
        this->Tap(KeyCode::E);
        EXPECT_EQ(this->OpenSounds(), ++opens);
        EXPECT_EQ(this->Count(side.log), 1);
        EXPECT_TRUE(this->Opened(side.opened));
        EXPECT_FALSE(this->Opened(side.closed));
        EXPECT_FALSE(this->PromptShown());
        this->Tap(KeyCode::E);
        EXPECT_EQ(this->OpenSounds(), opens) << "E on an open door does nothing";

        // With the guest looking away, only the hold keeps the door open. The two waits lie on
        // either side of its 1.25 s: a little over 1.0 s after E the door is open, a little over
        // 1.3 s after E it is closed.
        this->LookAway();
        this->StepSeconds(1.0);
        EXPECT_TRUE(this->Opened(side.opened)) << "held open for 1.25 s after the E";
        this->StepSeconds(0.3);
        EXPECT_FALSE(this->Opened(side.opened));
        EXPECT_FALSE(this->PromptShown());
        this->FaceDoor();
        this->Step(2);
        EXPECT_TRUE(this->PromptShown()) << "offers itself again";
    }
}

// With no side recorded the opening counts as an exit, although the guest stands at negative z,
// the entering side. The three frames of Away then close the door, far short of the 1.25 s it
// stays open when he only looks away.
TYPED_TEST(DoorTest, BeforeAnySideTriggerAnOpeningIsAnExitAndLeavingReArmsAtOnce) {
    TypeParam::Door::DoorIsLocked = false;
    this->StandAt(0.0f, -0.45f);  // inside the detector, short of the entering side trigger
    this->Tap(KeyCode::E);
    EXPECT_EQ(this->Count("Exiting"), 1);
    EXPECT_TRUE(this->Opened("IOpenTheDoor"));
    this->Away();
    EXPECT_FALSE(TypeParam::Close::IsCloseToDoor) << "leaving ends the hold";
    EXPECT_FALSE(this->Opened("IOpenTheDoor"));
}

// The flag is static and so outlives a scene. The guest is still at height 60, where the fixture
// put him, so the prompt can come from the flag alone.
TYPED_TEST(DoorTest, AFlagLeftTrueByThePreviousSceneOffersThePromptAtOnce) {
    TypeParam::Close::IsCloseToDoor = true;
    this->Step();
    EXPECT_TRUE(this->PromptShown());
}

class DoorUnlockTest : public DoorFixture {};

TEST_F(DoorUnlockTest, AlwaysOpenAndTheKeysUnlockEveryFrameAndTheUnlockOutlastsTheKey) {
    PlaceDoor("Door6");
    // Set before the first frame, the key is dropped by the door's start; set again afterwards, it
    // unlocks the door within one frame.
    pictureFraim::HasKey = true;
    Step();
    EXPECT_FALSE(pictureFraim::HasKey) << "door 6's start clears the key";
    EXPECT_TRUE(Door6Manager::DoorIsLocked);
    pictureFraim::HasKey = true;
    Step();
    EXPECT_FALSE(Door6Manager::DoorIsLocked);
    pictureFraim::HasKey = false;
    Step();
    EXPECT_FALSE(Door6Manager::DoorIsLocked) << "stays unlocked after the key flag is gone";

    // PlaceDoor points door, doorAnimator and prompt at the new instance; the earlier door stays
    // in place.
    PlaceDoor("Door7");
    PickUpKEy2::hasKey2 = true;
    Step();
    EXPECT_FALSE(PickUpKEy2::hasKey2);
    EXPECT_TRUE(Door7Manager::DoorIsLocked);
    PickUpKEy2::hasKey2 = true;
    Step();
    EXPECT_FALSE(Door7Manager::DoorIsLocked);

    PlaceDoor("Door5");
    Step();
    // Locked by hand after the start, so the unlocking seen next is the work of a running frame
    // and not of the start.
    Door5Manager::DoorIsLocked = true;
    Step();
    EXPECT_FALSE(Door5Manager::DoorIsLocked) << "room 5's door is always open in the scene data";
}

TEST_F(DoorUnlockTest, RoomFivesDoorHandsTheOutlineToTheBedUnlessTheGuestHasTriedToSleep) {
    for (const bool triedToSleep : {false, true}) {
        SCOPED_TRACE(triedToSleep ? "after the bed" : "before the bed");
        // Boots afresh for each pass, because a door lights the bed once per scene and the second
        // pass needs one that has not done so.
        SetUp();
        PlaceDoorBesideBed("Door5", "Door5Manager");
        Door5Manager::activatedBedOnce = true;
        Step();
        EXPECT_FALSE(Door5Manager::activatedBedOnce) << "the door's start clears it";
        auto* roomLight = door->transform().Find("Hinge/Leaf")->gameObject().GetComponent<engine::Outline>();
        // Lit first, so that finding it dark after E shows that the opening put it out.
        door->transform().Find("Outline")->gameObject().GetComponent<OutlinedObjects>()->SetOutlineActive(true);
        // Written after the start, which clears it. With false the opening lights the bed and sets
        // the flag; with true the bed stays dark.
        Door5Manager::activatedBedOnce = triedToSleep;
        StandAt(0.0f, -2.0f);
        Tap(KeyCode::E);
        EXPECT_FALSE(roomLight->enabled());
        EXPECT_EQ(bedLight->enabled(), !triedToSleep);
        EXPECT_TRUE(Door5Manager::activatedBedOnce);

        // Put out by hand, so that a second lighting would show. The flag is true by now on both
        // passes.
        bedLight->SetEnabled(false);
        Away();
        StandAt(0.0f, -2.0f);
        Tap(KeyCode::E);
        EXPECT_FALSE(bedLight->enabled()) << "the bed is lit once per scene";
    }
}

TEST_F(DoorUnlockTest, OneDoorClassesLockNeverReachesAnotherOfTheSameNumber) {
    GameObject* first = PlaceDoor("Door1FirstNight");
    PlaceDoor("Door1");
    // Both door 1 classes read the one static flag of CheckIfCloseDoorCollider1. With this
    // detector gone the first door's alone writes it, and a single E still reaches both managers.
    engine::Object::DestroyImmediate(&door->transform().Find("Detector")->gameObject());
    Step();
    Door1Manager::DoorIsLocked = false;
    StandAt(0.0f, -2.0f);
    Tap(KeyCode::E);
    EXPECT_TRUE(Door1Manager2::DoorIsLocked);
    EXPECT_EQ(LockedSounds(), 1) << "the later nights' door 1 stays locked";
    // Asks the first door's own animator, as doorAnimator belongs to the door placed last.
    EXPECT_TRUE(first->GetComponent<engine::Animator>()->GetBool("OpenTheDoor")) << "the first night's opens";
}

TEST_F(DoorUnlockTest, ADoorWithoutItsDetectorOrPartsSaysSoAndTheFrameGoesOn) {
    PlaceDoor("Door2");
    // The parts go before the first frame, because the reports checked below come from the door's
    // start.
    engine::Object::DestroyImmediate(&door->transform().Find("Detector")->gameObject());
    auto* two = door->GetComponent<Door2Manager>();
    two->E_UiLocked = nullptr;
    two->LockedDoorSound = nullptr;
    Step();
    EXPECT_TRUE(Logged("Door 'Door2': the scene holds no detector"));
    EXPECT_TRUE(Logged("Door 'Door2': E_UiLocked is not set"));
    EXPECT_TRUE(Logged("Door 'Door2': LockedDoorSound is not set"));
    // Written by hand in place of the detector. The guest never comes near the door, so no side is
    // recorded and the opening below is an exit, IOpenTheDoor.
    CheckIfCloseDoorCollider2::IsCloseToDoor = true;
    Tap(KeyCode::E);
    EXPECT_FALSE(Logged("MissingReference"));
    Door2Manager::DoorIsLocked = false;
    Tap(KeyCode::E);
    EXPECT_TRUE(Opened("IOpenTheDoor"));
}

// The real first night: the guest walks through an open door and a locked one stops him.
class DoorWalkTest : public engine::testing::EngineTest {
protected:
    // Uses the scene's own doors and guest instead of a lone template; the three frames let the
    // scene settle before the guest is looked up.
    void SetUp() override {
        BootWith(HOTEL_ASSETS_DIR, TempDir("data"));
        engine::SceneManager::LoadScene("FirstNight");
        Step(3);
        guest = engine::GameObject::FindWithTag("Player");
    }
    // Takes the forced axis back even when a test ends early, since it is set through a static
    // call and does not belong to the fixture.
    void TearDown() override {
        engine::Input::SetAxisOverride("Vertical", std::nullopt);
        EngineTest::TearDown();
    }
    // The target is given the guest's own height, so he looks level whatever y `facing` holds.
    void Place(engine::Vector3 at, engine::Vector3 facing) {
        guest->transform().SetPosition(at);
        guest->transform().LookAt({facing.x, at.y, facing.z});
        Step(3);
    }
    // Hides EngineTest::Press and adds two frames, in which the door can take the key.
    void Press(KeyCode key) {
        EngineTest::Press(key);
        Step(2);
    }
    // Returns z after the walk. Both doors are approached towards negative z, so a lower result
    // means further through.
    float WalkForward(double seconds) {
        engine::Input::SetAxisOverride("Vertical", 1.0f);
        StepSeconds(seconds);
        engine::Input::SetAxisOverride("Vertical", std::nullopt);
        Step();
        return guest->transform().position().z;
    }
    engine::GameObject* guest = nullptr;
};

TEST_F(DoorWalkTest, AnOpenedDoorLetsTheGuestThroughAndALockedOneStopsHim) {
    Place({4.0f, 5.1f, 1.0f}, {4.0f, 5.1f, -2.0f});
    Press(KeyCode::E);
    // From z 1 to below -4 is more than 5 units, well beyond the doorway.
    EXPECT_LT(WalkForward(0.6), -4.0f) << "into room 5 through its open door";

    Place({-12.0f, 5.1f, 1.0f}, {-12.0f, 5.1f, -2.0f});
    Press(KeyCode::E);
    EXPECT_TRUE(Door2Manager::DoorIsLocked);
    // The same 0.6 s carried him past -4 above, so ending short of -2 is the door's doing and not
    // a walk cut short.
    EXPECT_GT(WalkForward(0.6), -2.0f) << "room 2's locked door stops him in the corridor";
}

}  // namespace
}  // namespace game
