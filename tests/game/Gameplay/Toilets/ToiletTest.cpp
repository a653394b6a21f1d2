/*
 * Drives the three toilet behaviours as a player would, with a simulated guest, real frames and
 * the E key. Each test builds a small room, walks the guest into the toilet's volume and reads the
 * result from the guest's active state, the count of flush sounds and the static flags of beds,
 * doors and conversations. PlaceToilet has to come first, since Inside and InUse work through the
 * toilet it stores. Flags that a toilet's start overwrites are set before that call, and flags
 * that its use should change are set after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "Doors/DoorFixture.h"
#include "Scripts/Gameplay/Beds/Bed.h"
#include "Scripts/Gameplay/Beds/Bed2.h"
#include "Scripts/Gameplay/Conversations/ConverationHandler.h"
#include "Scripts/Gameplay/Doors/Door1Manager.h"
#include "Scripts/Gameplay/Doors/Door1Manager2.h"
#include "Scripts/Gameplay/OutlinedObjects.h"
#include "Scripts/Gameplay/Toilets/Toilet.h"
#include "Scripts/Gameplay/Toilets/Toilet2.h"
#include "Scripts/Gameplay/Toilets/Toilet3.h"

namespace game {
namespace {

using engine::GameObject;
using engine::KeyCode;
using engine::Vector3;

// A toilet template placed in the WC with the guest's body as its `player` and, for the first
// night's toilet, a bed's outline group.
class ToiletTest : public DoorFixture {
protected:
    // The name picks both the template and the component type inside it, so they must match. The
    // closing Step runs the toilet's start, which is why its effects can be checked as soon as
    // this returns.
    GameObject* PlaceToilet(const std::string& name) {
        const std::string fields =
            name == "Toilet" ? R"("bedOutline": {"ref": "Room/Bed", "type": "OutlinedObjects"})" : "";
        GameObject* room = Build(R"({"name": "Room", "children": [{"template": ")" + name +
                                 R"(", "overrides": [{"components": {")" + name + R"(": {)" + fields + R"(}}}]},
            {"name": "Bed", "components": [{"type": "Outline", "enabled": false},
              {"type": "OutlinedObjects", "objects": [{"ref": "Room/Bed", "type": "Outline"}]}]}]})");
        toilet = &room->transform().GetChild(0)->gameObject();
        bedLight = room->transform().Find("Bed")->gameObject().GetComponent<engine::Outline>();
        prompt = toilet->transform().Find("Prompt")->gameObject().GetComponent<engine::Animator>();
        // The player is assigned before the first frame. A Toilet3 matches neither line and works
        // without the reference.
        if (auto* first = toilet->GetComponent<Toilet>()) first->player = player;
        if (auto* second = toilet->GetComponent<Toilet2>()) second->player = player;
        Step();
        return toilet;
    }
    // The guest inside the toilet's volume, facing the toilet or turned away from it.
    void Inside(bool facing) {
        const Vector3 spot = toilet->transform().position();
        player->transform().SetPosition({spot.x + 2.0f, 1.1f, spot.z + 2.0f});
        const Vector3 at = player->transform().position();
        const Vector3 bowl{spot.x, 1.1f, spot.z};
        // Mirroring the bowl through the guest gives the point directly behind: with the bowl at
        // (0, 1.1, 0) and the guest at (2, 1.1, 2), the target is (4, 1.1, 4). Equal heights keep
        // the gaze level.
        player->transform().LookAt(facing ? bowl : at * 2.0f - bowl);
        // Three frames last 0.05 s, enough for at least two physics steps to notice the guest in
        // the volume.
        Step(3);
    }
    bool Hidden() const { return !player->activeSelf(); }
    GameObject* InUse() const { return &toilet->transform().Find("InUse")->gameObject(); }
    // The count runs on through a whole test, so later checks expect the earlier flushes to be
    // included.
    static int Flushes() { return Count("plays \"ToiletFlush\""); }

    GameObject* toilet = nullptr;
};

// Physics steps every 0.02 s and frames come every 1/60 s: an E in a frame without a step
// counts all the same.
TEST_F(ToiletTest, TheFirstTwoToiletsTakeAnEInWhicheverFrameItFalls) {
    for (const char* name : {"Toilet", "Toilet2"}) {
        // Six frames and five physics steps both take 0.1 s, so the pattern repeats every six
        // frames and twelve offsets cover it twice.
        for (int offset = 0; offset < 12; ++offset) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(offset));
            // Each offset gets a world of its own, otherwise a toilet already used would spoil the
            // next pass.
            SetUp();
            PlaceToilet(name);
            Inside(false);
            Step(offset);
            Tap(KeyCode::E);
            EXPECT_TRUE(Hidden());
            TearDown();
        }
    }
}

TEST_F(ToiletTest, TheFirstNightsToiletHidesTheGuestForSixSecondsAndOpensTheWayToBed) {
    Bed::CanSleep = true;
    PlaceToilet("Toilet");
    EXPECT_FALSE(Bed::CanSleep) << "the toilet's start bars the bed";
    EXPECT_FALSE(InUse()->activeSelf());
    Door1Manager::DoorIsLocked = true;
    Bed::NeedToGoToToilet = true;
    auto* toiletLight = toilet->transform().Find("Bowl")->gameObject().GetComponent<engine::Outline>();
    // Lit by hand, so that finding the light off after E proves the toilet switched it.
    toilet->transform().Find("Outline")->gameObject().GetComponent<OutlinedObjects>()->SetOutlineActive(true);

    Inside(true);
    EXPECT_TRUE(PromptShown());
    Inside(false);
    EXPECT_FALSE(PromptShown()) << "no prompt while looking away";
    Tap(KeyCode::E);
    EXPECT_TRUE(Hidden()) << "E acts anywhere inside the volume";
    EXPECT_TRUE(InUse()->activeSelf());
    EXPECT_FALSE(Door1Manager::DoorIsLocked);
    EXPECT_TRUE(ConverationHandler::noInteraction);
    EXPECT_TRUE(Bed::CanSleep);
    EXPECT_FALSE(Bed::NeedToGoToToilet);
    EXPECT_FALSE(toiletLight->enabled());
    EXPECT_TRUE(bedLight->enabled());
    EXPECT_FALSE(PromptShown());

    // 5.8 s and then 0.3 s more bracket the six-second use: still hidden at the first check, back
    // with one flush at the second.
    StepSeconds(5.8);
    EXPECT_TRUE(Hidden());
    EXPECT_EQ(Flushes(), 0);
    StepSeconds(0.3);
    EXPECT_FALSE(Hidden());
    EXPECT_FALSE(InUse()->activeSelf());
    EXPECT_EQ(Flushes(), 1);

    Inside(true);
    EXPECT_FALSE(PromptShown()) << "used once per scene";
    Tap(KeyCode::E);
    // Longer than a full use, so a second one would have ended and flushed by now.
    StepSeconds(6.5);
    EXPECT_FALSE(Hidden());
    EXPECT_EQ(Flushes(), 1);
}

TEST_F(ToiletTest, TheSecondNightsToiletOffersItselfOnlyAfterDoorOneSentTheGuestYetAlwaysWorks) {
    Bed2::CanSleep = true;
    PlaceToilet("Toilet2");
    EXPECT_FALSE(Bed2::CanSleep);
    Door1Manager2::DoorIsLocked = true;
    Door1Manager2::HasWCReson = true;
    Inside(true);
    EXPECT_FALSE(PromptShown()) << "door 1 has not refused the guest yet";
    Bed2::NeedToGoToToilet = true;
    Step(3);
    EXPECT_TRUE(PromptShown());
    // Lowered again before E to show that the flag governs the prompt and not the use.
    Bed2::NeedToGoToToilet = false;

    Tap(KeyCode::E);
    EXPECT_TRUE(Hidden());
    EXPECT_TRUE(ConverationHandler::noInteraction);
    EXPECT_TRUE(Door1Manager2::DoorIsLocked) << "door 1 opens when the use ends";
    StepSeconds(6.1);
    EXPECT_FALSE(Hidden());
    EXPECT_EQ(Flushes(), 1);
    EXPECT_FALSE(Door1Manager2::DoorIsLocked);
    EXPECT_FALSE(Door1Manager2::HasWCReson);
    EXPECT_TRUE(Bed2::CanSleep);
    EXPECT_FALSE(Bed2::NeedToGoToToilet);
}

TEST_F(ToiletTest, TheLaterNightsToiletWorksAtOnceAndAgainAfterEachVisitWhileItMayBeUsed) {
    Toilet3::DoIHavePic = false;
    PlaceToilet("Toilet3");
    EXPECT_TRUE(Toilet3::DoIHavePic) << "its start allows it";
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        // All four flags are put back on every round, so the second visit has to change them by
        // itself.
        Door1Manager2::DoorIsLocked = true;
        Bed2::CanSleep = false;
        Bed2::NeedToGoToToilet = true;
        ConverationHandler::noInteraction = false;
        Inside(false);
        EXPECT_TRUE(PromptShown()) << "no facing test";
        Tap(KeyCode::E);
        EXPECT_EQ(Flushes(), visit);
        EXPECT_FALSE(Hidden());
        EXPECT_FALSE(PromptShown());
        EXPECT_FALSE(Door1Manager2::DoorIsLocked);
        EXPECT_TRUE(ConverationHandler::noInteraction);
        EXPECT_TRUE(Bed2::CanSleep);
        EXPECT_FALSE(Bed2::NeedToGoToToilet);
        Tap(KeyCode::E);
        EXPECT_EQ(Flushes(), visit) << "once per visit";
        // Leaving the volume re-arms the toilet; the second E above, without leaving, did nothing.
        Away();
    }

    Inside(false);
    // Lowered after entry, the permission still lets this visit flush. It is the next entry that
    // finds the toilet closed.
    Toilet3::DoIHavePic = false;
    Tap(KeyCode::E);
    EXPECT_EQ(Flushes(), 3) << "a guest already inside may still use it";
    Away();
    Inside(false);
    EXPECT_FALSE(PromptShown());
    Tap(KeyCode::E);
    EXPECT_EQ(Flushes(), 3);
}

}  // namespace
}  // namespace game
