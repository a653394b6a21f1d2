/*
 * Checks which trigger contacts the physics system reports, to which side, and in what order. The
 * tests move, resize, reparent, disable or destroy colliders, advance time with Step or
 * StepSeconds, then read the lines that TriggerLog components wrote to one shared journal, such as
 * "Volume.Enter:Player". Because that journal keeps growing, a test clears it between phases so
 * that each expectation covers just the latest change. Two parameterised suites run tables of
 * cases: ways for a collider to leave a contact, and pairs of colliders that should or should not
 * meet. The closing tests cover which body a collider belongs to.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Physics/Rigidbody.h"
#include "Physics/SphereCollider.h"
#include "PhysicsFixture.h"
#include "Time/Time.h"

namespace engine::testing {
namespace {

using Journal = std::vector<std::string>;

// Sets up a trigger box of size 2 at the origin, so its faces lie at -1 and 1, and a mover five
// units to the left. They start apart, so a contact begins only when a test moves or changes one
// of them. Both objects carry a TriggerLog, which lets a test see each side's messages separately.
class TriggerTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        volume = Box("Volume", Vector3(0.0f), Vector3(2.0f), true);
        volume->AddComponent<TriggerLog>();
        player = Mover("Player", {-5.0f, 0.0f, 0.0f});
        player->gameObject().AddComponent<TriggerLog>();
    }

    static Journal& journal() { return TriggerLog::Journal(); }

    GameObject* volume = nullptr;
    CharacterController* player = nullptr;
};

// Contacts are worked out on fixed steps, not on frames. The first Step runs no fixed step, so the
// overlap goes unnoticed until the second, and then the volume's message comes before the
// player's.
TEST_F(TriggerTest, AMoverPassingThroughAVolumeEntersStaysAndExitsOnFixedSteps) {
    player->transform().SetPosition(Vector3(0.0f));
    Step();
    EXPECT_TRUE(journal().empty()) << "no fixed step has run yet";
    Step();
    EXPECT_EQ(journal(), (Journal{"Volume.Enter:Player", "Player.Enter:Volume"}));
    journal().clear();
    // Five stays in 0.1 seconds mean one for each fixed step of 0.02 seconds. The enter was
    // cleared above, and a contact that is already open does not enter again.
    StepSeconds(0.1);
    EXPECT_EQ(TriggerLog::Count("Volume.Stay:Player"), 5);
    EXPECT_EQ(TriggerLog::Count("Player.Stay:Volume"), 5);
    journal().clear();
    player->transform().SetPosition({5.0f, 0.0f, 0.0f});
    StepSeconds(0.1);
    // The whole journal is compared, not just a count, so a stay left over in any of the later
    // fixed steps would fail the test too.
    EXPECT_EQ(journal(), (Journal{"Volume.Exit:Player", "Player.Exit:Volume"}));
    journal().clear();
    // The mover's centre at 1.2 is outside the volume's face at 1.0, so this enter depends on the
    // width of the capsule and not on its centre point.
    player->transform().SetPosition({1.2f, 0.0f, 0.0f});
    StepSeconds(0.05);
    EXPECT_EQ(TriggerLog::Count("Volume.Enter:Player"), 1) << "the capsule's side reaches the volume";
}

TEST_F(TriggerTest, NoContactIsReportedWhileTimeStandsStill) {
    // With a time scale of zero the frames go on but no fixed step comes due, so the overlap made
    // below stays unreported. It is reported once the scale is back at 1.
    Time::SetTimeScale(0.0f);
    player->transform().SetPosition(Vector3(0.0f));
    StepSeconds(0.5);
    EXPECT_TRUE(journal().empty());
    Time::SetTimeScale(1.0f);
    StepSeconds(0.05);
    EXPECT_EQ(TriggerLog::Count("Volume.Enter:Player"), 1);
}

// The mover stands still throughout: only the volume changes.
TEST_F(TriggerTest, AVolumeThatChangesAroundAStillMoverIsMetAndLeft) {
    auto* box = volume->GetComponent<BoxCollider>();
    StepSeconds(0.1);
    EXPECT_TRUE(journal().empty());
    volume->transform().SetPosition({-5.0f, 0.0f, 0.0f});
    StepSeconds(0.1);
    EXPECT_EQ(TriggerLog::Count("Volume.Enter:Player"), 1) << "moved onto the mover";
    // The enter uses up one of the roughly five fixed steps in 0.1 seconds. The lower bound of 3
    // leaves room for where the frames fall against the fixed steps.
    EXPECT_GE(TriggerLog::Count("Player.Stay:Volume"), 3) << "and stays, a fixed step at a time";
    journal().clear();
    // Neither side is a trigger after this, so the contact ends although the shapes still overlap,
    // and both sides are told.
    box->SetIsTrigger(false);
    StepSeconds(0.05);
    EXPECT_EQ(journal(), (Journal{"Volume.Exit:Player", "Player.Exit:Volume"})) << "made solid";
    journal().clear();
    box->SetIsTrigger(true);
    StepSeconds(0.05);
    EXPECT_EQ(TriggerLog::Count("Player.Enter:Volume"), 1) << "a trigger again";
    journal().clear();
    // The object stays at x = -5 and only the shape shifts: its centre goes to -2 and it spans -3
    // to -1, clear of the mover at -5. The system therefore has to notice a changed shape as well
    // as a changed transform.
    box->SetCenter({3.0f, 0.0f, 0.0f});
    StepSeconds(0.05);
    EXPECT_EQ(TriggerLog::Count("Player.Exit:Volume"), 1) << "its shape moved off";
    journal().clear();
    box->SetCenter(Vector3(0.0f));
    StepSeconds(0.05);
    EXPECT_EQ(TriggerLog::Count("Player.Enter:Volume"), 1) << "and back";
}

// One way of ending a contact, with the exit messages it should cause. The side that goes away is
// the "own" side, and the one that remains is the "other" side.
struct Departure {
    const char* name;
    std::function<void(GameObject& volume, CharacterController& player)> leave;
    const char* heardByOtherSide;
    const char* heardByOwnSide;  // nullptr when its behaviours are no longer live
};

// Inherits the volume and the player from TriggerTest, so each case needs to supply only the
// action that breaks the contact.
class DepartureTest : public TriggerTest, public ::testing::WithParamInterface<Departure> {};

// Opens the contact and lets it settle for 0.1 seconds, then clears the journal so that only
// messages caused by the departure are compared.
TEST_P(DepartureTest, AColliderThatGoesAwayWhileInsideEndsTheContactAtOnce) {
    player->transform().SetPosition(Vector3(0.0f));
    StepSeconds(0.1);
    journal().clear();
    GetParam().leave(*volume, *player);
    Step();
    // The remaining side hears its exit first, and the departing side follows if it can still
    // listen. When the volume's collider is disabled, for example, "Player.Exit:Volume" precedes
    // "Volume.Exit:Player", the reverse of the order when the player walks out.
    Journal expected{GetParam().heardByOtherSide};
    if (GetParam().heardByOwnSide) expected.push_back(GetParam().heardByOwnSide);
    EXPECT_EQ(journal(), expected);
    journal().clear();
    StepSeconds(0.2);
    EXPECT_TRUE(journal().empty()) << "no stay or enter after the contact ended";
}

// Deactivating or destroying a whole object silences its TriggerLog as well, so only the other
// side hears the exit. Disabling or destroying just the collider, or disabling the mover, leaves
// the log live and both sides hear it. The name of each case becomes part of the test's name, so
// it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Ways, DepartureTest,
    ::testing::Values(
        Departure{"VolumeDeactivated", [](GameObject& v, CharacterController&) { v.SetActive(false); },
                  "Player.Exit:Volume", nullptr},
        Departure{"VolumeColliderDisabled",
                  [](GameObject& v, CharacterController&) { v.GetComponent<BoxCollider>()->SetEnabled(false); },
                  "Player.Exit:Volume", "Volume.Exit:Player"},
        Departure{"VolumeDestroyed", [](GameObject& v, CharacterController&) { Object::Destroy(&v); },
                  "Player.Exit:Volume", nullptr},
        Departure{"VolumeColliderDestroyed",
                  [](GameObject& v, CharacterController&) { Object::Destroy(v.GetComponent<BoxCollider>()); },
                  "Player.Exit:Volume", "Volume.Exit:Player"},
        Departure{"PlayerDeactivated", [](GameObject&, CharacterController& p) { p.gameObject().SetActive(false); },
                  "Volume.Exit:Player", nullptr},
        Departure{"MoverDisabled", [](GameObject&, CharacterController& p) { p.SetEnabled(false); },
                  "Volume.Exit:Player", "Player.Exit:Volume"}),
    [](const auto& info) { return std::string(info.param.name); });

// Turns its own object off from inside its entry handler, as a pick-up does.
class HideOnEnter : public Behaviour {
public:
    void OnTriggerEnter(Collider&) override { gameObject().SetActive(false); }
};

// The volume's TriggerLog was added in SetUp, before HideOnEnter, so it records the enter before
// the object is switched off. The player's own enter is then not delivered, yet it does hear the
// exit. The volume hears no exit because its behaviours are no longer live.
TEST_F(TriggerTest, AnEntryHandlerThatHidesItsObjectEndsTheContactForTheOtherSide) {
    volume->AddComponent<HideOnEnter>();
    player->transform().SetPosition(Vector3(0.0f));
    StepSeconds(0.2);
    EXPECT_EQ(journal(), (Journal{"Volume.Enter:Player", "Player.Exit:Volume"}));
    EXPECT_FALSE(volume->activeSelf());
}

TEST_F(TriggerTest, DisabledBehavioursHearNothing) {
    // Only the listener is disabled, not the collider, so the contact still happens and the
    // player's side still reports it.
    volume->GetComponent<TriggerLog>()->SetEnabled(false);
    player->transform().SetPosition(Vector3(0.0f));
    Step(2);
    EXPECT_EQ(journal(), (Journal{"Player.Enter:Volume"}));
}

// Only the mount's parent changes, not the crate's own, and no body comes or goes meanwhile.
TEST_F(TriggerTest, ASolidMountedUnderAMovingBodyMeetsVolumesUntilItIsTakenOff) {
    GameObject* cart = GameObject::Create("Cart");
    cart->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* mount = GameObject::Create("Mount");
    // The crate spans 0.25 to 0.75 on each axis, well inside the volume, for the whole test. Only
    // gaining or losing a body above it can start or end the contact.
    Box("Crate", Vector3(0.5f), Vector3(0.5f))->transform().SetParent(&mount->transform());
    StepSeconds(0.05);
    EXPECT_EQ(TriggerLog::Count("Volume.Enter:Crate"), 0) << "scenery meets no volume";
    // The crate now has a kinematic body two levels up, through the mount. A check that looked
    // only at the crate's direct parent, or only at bodies being added, would miss this.
    mount->transform().SetParent(&cart->transform());
    StepSeconds(0.05);
    EXPECT_EQ(TriggerLog::Count("Volume.Enter:Crate"), 1);
    mount->transform().SetParent(nullptr);
    StepSeconds(0.05);
    EXPECT_EQ(TriggerLog::Count("Volume.Exit:Crate"), 1);
}

// One pairing of a box at the origin with a second object that overlaps it, and whether the two
// should be told of each other.
struct Encounter {
    const char* name;
    // Places a second object overlapping the volume's spot at the origin; returns it.
    std::function<GameObject*()> place;
    bool trigger;  // whether the fixture's volume at the origin is a trigger
    bool reported;
};

// Built on PhysicsTest rather than TriggerTest, so no ready-made volume or player is present to
// add contacts of its own.
class EncounterTest : public PhysicsTest, public ::testing::WithParamInterface<Encounter> {};

// Makes a sphere on its own kinematic body, which counts as moving even though nothing moves it.
// Its centre at x = 0.5 lies inside the box that the test places at the origin.
GameObject* KinematicSphere(const char* name, bool trigger) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition({0.5f, 0.0f, 0.0f});
    go->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->SetIsTrigger(trigger);
    return go;
}

// The log is added after the second object is placed but before any time passes, so its first
// enter cannot be missed. Both directions are counted, since a contact must be reported to both
// sides or to neither.
TEST_P(EncounterTest, ContactsNeedATriggerAndAMovingBody) {
    Box("Spot", Vector3(0.0f), Vector3(2.0f), GetParam().trigger)->AddComponent<TriggerLog>();
    GameObject* other = GetParam().place();
    other->AddComponent<TriggerLog>();
    StepSeconds(0.05);
    EXPECT_EQ(TriggerLog::Count("Spot.Enter:" + other->name), GetParam().reported ? 1 : 0);
    EXPECT_EQ(TriggerLog::Count(other->name + ".Enter:Spot"), GetParam().reported ? 1 : 0);
}

// A pair is reported when at least one side is a trigger and at least one has a live body or is a
// mover. Two static triggers fail the second condition, and a mover against a solid fails the
// first.
INSTANTIATE_TEST_SUITE_P(
    Pairs, EncounterTest,
    ::testing::Values(
        Encounter{"StaticTriggerAndStaticSolid", [] { return PhysicsTest::Box("Crate", Vector3(0.5f), Vector3(1.0f)); },
                  true, false},
        Encounter{"TwoStaticTriggers", [] { return PhysicsTest::Box("Crate", Vector3(0.5f), Vector3(1.0f), true); },
                  true, false},
        Encounter{"MoverAndSolid", [] { return &PhysicsTest::Mover("Walker", Vector3(0.5f))->gameObject(); }, false,
                  false},
        Encounter{"KinematicTriggerAndStaticSolid", [] { return KinematicSphere("Host", true); }, false, true},
        Encounter{"KinematicSolidAndStaticTrigger", [] { return KinematicSphere("Host", false); }, true, true},
        Encounter{"ChildTriggerOfAKinematicBody",
                  [] {
                      GameObject* body = GameObject::Create("Host");
                      body->AddComponent<Rigidbody>()->SetIsKinematic(true);
                      GameObject* hand = PhysicsTest::Box("Hand", Vector3(0.5f), Vector3(0.5f), true);
                      hand->transform().SetParent(&body->transform());
                      // A solid on the same body overlaps the trigger hand exactly. The hand must
                      // still meet the box outside the body, and its messages carry its own name
                      // rather than that of the body.
                      PhysicsTest::Box("Arm", Vector3(0.5f), Vector3(0.5f))->transform().SetParent(&body->transform());
                      return hand;
                  },
                  false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The hand is a trigger on a kinematic body and overlaps the arm from -0.3 to 0.5, so the pair
// meets every other condition for a contact. Sharing one body is what keeps it silent.
TEST_F(PhysicsTest, PartsOfOneBodyNeverMeetEachOther) {
    GameObject* body = GameObject::Create("Host");
    body->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* hand = Box("Hand", Vector3(0.0f), Vector3(1.0f), true);
    hand->transform().SetParent(&body->transform());
    hand->AddComponent<TriggerLog>();
    Box("Arm", Vector3(0.2f), Vector3(1.0f))->transform().SetParent(&body->transform());
    StepSeconds(0.1);
    EXPECT_TRUE(TriggerLog::Journal().empty());
}

// Ownership is looked up through the parents and follows the state of the body: disabling the
// component or deactivating its object detaches the collider, and undoing that attaches it again.
TEST_F(PhysicsTest, AColliderBelongsToTheNearestBodyAboveItOnlyWhileThatBodyIsLive) {
    GameObject* cart = GameObject::Create("Cart");
    auto* body = cart->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    GameObject* crate = Box("Crate", Vector3(0.0f), Vector3(1.0f));
    crate->transform().SetParent(&cart->transform());
    auto* collider = crate->GetComponent<Collider>();
    EXPECT_EQ(collider->attachedRigidbody(), body);
    // A second live body that is not a parent of the crate. It shows that the lookup gives null
    // because no body above is live, not because the scene has none, and that it does not pick an
    // unrelated one.
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<Rigidbody>()->SetIsKinematic(true);
    body->SetEnabled(false);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr) << "another live body elsewhere";
    Object::DestroyImmediate(other);
    body->SetEnabled(true);
    EXPECT_EQ(collider->attachedRigidbody(), body);
    cart->SetActive(false);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    cart->SetActive(true);
    EXPECT_EQ(collider->attachedRigidbody(), body);
}

// A new Rigidbody is not kinematic until it is told to be. Adding one is enough to log the
// warning, with no step needed.
TEST_F(PhysicsTest, ADynamicBodyIsMovedOnlyByItsTransformAndSaysSo) {
    GameObject* go = GameObject::Create("Crate");
    go->AddComponent<Rigidbody>();
    EXPECT_TRUE(Logged("is not kinematic"));
}

}  // namespace
}  // namespace engine::testing
