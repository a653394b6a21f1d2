/*
 * Checks which of two floor groups is shown, and which events are raised, as the guest moves
 * between lobby and upstairs. Zone components turn trigger entries and exits into static flags,
 * and the culling components read those flags each frame, give the lobby priority, and let a
 * BedSays flag show both floors. FloorCullingTest writes the flags directly, while ZoneTest moves
 * bodies through real volumes to check that the flags are set. The ordinary and the mid-night
 * pairs keep separate flags, and since these are static they outlive any one object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/GameObject.h"
#include "EngineTest.h"
#include "Physics/BoxCollider.h"
#include "Physics/CharacterController.h"
#include "Scripts/Gameplay/Level2.h"
#include "Scripts/Gameplay/Level2MID.h"
#include "Scripts/Gameplay/Lobby.h"
#include "Scripts/Gameplay/Lobby1.h"
#include "Scripts/Gameplay/SceanManeger.h"
#include "Scripts/Gameplay/SceanManegerMIDnight3.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

// Two floor groups and a culling component outside them, as the night scenes hold them.
template <class Culling>
struct Floors {
    GameObject* ground = GameObject::Create("GroundFloor");
    GameObject* upstairs = GameObject::Create("Upstairs");
    Culling* culling = GameObject::Create("Culling")->AddComponent<Culling>();
    // Both groups start active, and the references are in place before the first frame runs the
    // culling.
    Floors() {
        culling->L1 = ground;
        culling->L2 = upstairs;
    }
    std::string Shown() const {
        // Gives "ground+upstairs" with both groups active, "+upstairs" with the upper one alone
        // and an empty string with none, so one comparison covers both groups.
        return std::string(ground->activeSelf() ? "ground" : "") + (upstairs->activeSelf() ? "+upstairs" : "");
    }
};

class FloorCullingTest : public engine::testing::EngineTest {};

// Where the guest is in each frame, as the zone flags say it.
struct Where {
    bool lobby;
    bool upstairs;
};
constexpr Where kLobby{true, false};
constexpr Where kUpstairs{false, true};
constexpr Where kNeither{false, false};
constexpr Where kBoth{true, true};

// One row of the table: each entry in frames is held for one Step, events lists what must be
// raised over the whole walk in order, and shownAtEnd is compared after the last frame.
struct Walk {
    const char* name;
    std::vector<Where> frames;
    std::vector<std::string> events;
    std::string shownAtEnd;
};

TEST_F(FloorCullingTest, EachFloorEventIsRaisedEveryTimeItsFloorTakesOverFromTheOther) {
    // The rows fix two rules. Being in both zones counts as the lobby, so both, upstairs, both
    // gives level1, level2, level1. Being in neither keeps the last floor, so lobby, neither,
    // lobby raises level1 once, and with no floor yet both groups stay visible.
    const std::vector<Walk> walks = {
        {"lobby, upstairs, lobby", {kLobby, kUpstairs, kLobby}, {"level1", "level2", "level1"}, "ground"},
        {"upstairs, lobby, upstairs", {kUpstairs, kLobby, kUpstairs}, {"level2", "level1", "level2"}, "+upstairs"},
        {"lobby, neither, lobby", {kLobby, kNeither, kLobby}, {"level1"}, "ground"},
        {"upstairs first", {kNeither, kUpstairs, kUpstairs}, {"level2"}, "+upstairs"},
        {"both zones at once", {kBoth, kUpstairs, kBoth}, {"level1", "level2", "level1"}, "ground"},
        {"neither zone", {kNeither, kNeither}, {}, "ground+upstairs"},
        {"upstairs, neither, upstairs", {kUpstairs, kNeither, kUpstairs}, {"level2"}, "+upstairs"},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.name);
        // A new world for each row, so that the floor remembered by the previous row's culling
        // cannot swallow the first event of this one.
        BootWith(TestAssets(), TempDir("data"));
        Floors<SceanManeger> floors;
        std::vector<std::string> events;
        // The listeners go on before the first step, because the first frame may already raise an
        // event.
        floors.culling->onLevel1.AddListener([&] { events.emplace_back("level1"); });
        floors.culling->onLevel2.AddListener([&] { events.emplace_back("level2"); });
        for (const Where& where : walk.frames) {
            // No zone component exists in this world, so the flags keep what the row says until
            // the culling reads them in the next Step.
            Lobby::PlayerIsInLobby = where.lobby;
            Level2::PlayerIsInLevel2 = where.upstairs;
            Step();
        }
        EXPECT_EQ(events, walk.events);
        EXPECT_EQ(floors.Shown(), walk.shownAtEnd);
    }
}

TEST_F(FloorCullingTest, WhileABedHasAcceptedSleepBothFloorsShowAndNoEventIsRaised) {
    Floors<SceanManeger> floors;
    int events = 0;
    floors.culling->onLevel1.AddListener([&] { ++events; });
    floors.culling->onLevel2.AddListener([&] { ++events; });
    // The culling has to start before BedSays is set, since the flag is cleared when the starting
    // objects run their first frame; set earlier, it would be lost.
    Step();
    Level2::PlayerIsInLevel2 = true;
    SceanManeger::BedSays = true;
    Step(3);
    EXPECT_EQ(floors.Shown(), "ground+upstairs");
    EXPECT_EQ(events, 0);
    SceanManeger::BedSays = false;
    Step();
    EXPECT_EQ(floors.Shown(), "+upstairs");
    // The floor change made during sleep is not lost: once the bed lets go, upstairs takes over
    // and its event is raised this one time.
    EXPECT_EQ(events, 1);
}

TEST_F(FloorCullingTest, StartingObjectsResetTheOrdinaryFlagsButNotTheMidNightOnes) {
    // Each flag is first set to the opposite of its ordinary start value, so an ordinary one that
    // passes below was really reset. The mid-night zone flags are set to true and must simply
    // survive.
    Lobby::PlayerIsInLobby = false;
    Level2::PlayerIsInLevel2 = true;
    SceanManeger::BedSays = true;
    Lobby1::PlayerIsInLobby = true;
    Level2MID::PlayerIsInLevel2 = true;
    SceanManegerMIDnight3::BedSays = true;
    GameObject::Create("Lobby")->AddComponent<Lobby>();
    GameObject::Create("Level2")->AddComponent<Level2>();
    GameObject::Create("Lobby1")->AddComponent<Lobby1>();
    GameObject::Create("Level2MID")->AddComponent<Level2MID>();
    Floors<SceanManeger> ordinary;
    Floors<SceanManegerMIDnight3> midNight;
    Step();
    EXPECT_TRUE(Lobby::PlayerIsInLobby);
    EXPECT_FALSE(Level2::PlayerIsInLevel2);
    EXPECT_FALSE(SceanManeger::BedSays);
    EXPECT_TRUE(Lobby1::PlayerIsInLobby);
    EXPECT_TRUE(Level2MID::PlayerIsInLevel2);
    // The exception among the mid-night flags: the two zone flags are kept, but the bed flag is
    // cleared like the ordinary one.
    EXPECT_FALSE(SceanManegerMIDnight3::BedSays);
}

TEST_F(FloorCullingTest, TheMidNightCullingReadsOnlyItsOwnZones) {
    Floors<SceanManegerMIDnight3> floors;
    Lobby::PlayerIsInLobby = true;
    Step();
    EXPECT_EQ(floors.Shown(), "ground+upstairs") << "the ordinary lobby flag does not count";
    Level2MID::PlayerIsInLevel2 = true;
    Step();
    EXPECT_EQ(floors.Shown(), "+upstairs");
    // The flags add up from step to step. Level2MID is still set here, which makes this the case
    // of both zones at once, and the bed flag set next overrides them both.
    Lobby1::PlayerIsInLobby = true;
    Step();
    EXPECT_EQ(floors.Shown(), "ground") << "the lobby wins";
    SceanManegerMIDnight3::BedSays = true;
    Step();
    EXPECT_EQ(floors.Shown(), "ground+upstairs");
}

TEST_F(FloorCullingTest, AMissingFloorGroupIsReportedAndTheOtherIsStillSwitched) {
    Floors<SceanManeger> floors;
    // Upstairs is the current floor but its group is missing. The ground group must still be
    // hidden, which shows that the missing reference does not end the switch early.
    floors.culling->L2 = nullptr;
    Level2::PlayerIsInLevel2 = true;
    Lobby::PlayerIsInLobby = false;
    Step();
    EXPECT_TRUE(Logged("a floor group is not set"));
    EXPECT_FALSE(floors.ground->activeSelf());
}

// The zone volumes themselves, with a character mover walking through them.
class ZoneTest : public engine::testing::EngineTest {
protected:
    GameObject* Volume(const char* name, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        auto* box = go->AddComponent<engine::BoxCollider>();
        // Each volume reaches 2 units from its centre. The test's centres are at least 10 apart,
        // so a body is never in two zones at once.
        box->SetSize(Vector3(4.0f));
        box->SetIsTrigger(true);
        return go;
    }
    engine::CharacterController* Walker(const char* tag) {
        GameObject* go = GameObject::Create(tag);
        go->tag = tag;
        // Starts 20 units back, outside the volumes, so that the first MoveTo into one counts as
        // an entry.
        go->transform().SetPosition({0.0f, 0.0f, -20.0f});
        return go->AddComponent<engine::CharacterController>();
    }
    static void MoveTo(engine::CharacterController* body, Vector3 at) {
        body->transform().SetPosition(at);
        Step(3);
    }
};

TEST_F(ZoneTest, OnlyTheColliderTaggedPlayerMovesTheZoneFlags) {
    Volume("Lobby", {0.0f, 0.0f, 0.0f})->AddComponent<Lobby>();
    Volume("Level2", {0.0f, 10.0f, 0.0f})->AddComponent<Level2>();
    Volume("Lobby1", {20.0f, 0.0f, 0.0f})->AddComponent<Lobby1>();
    Volume("Level2MID", {20.0f, 10.0f, 0.0f})->AddComponent<Level2MID>();
    engine::CharacterController* guest = Walker("Player");
    engine::CharacterController* other = Walker("Untagged");
    Step();
    ASSERT_TRUE(Lobby::PlayerIsInLobby) << "set when the lobby starts";
    // The untagged body visits two zones whose flags are still false, so a zone that ignored the
    // tag would turn one true. This comes before the guest moves, while nothing else could have
    // set them.
    MoveTo(other, {0.0f, 10.0f, 0.0f});
    MoveTo(other, {20.0f, 0.0f, 0.0f});
    EXPECT_FALSE(Level2::PlayerIsInLevel2);
    EXPECT_FALSE(Lobby1::PlayerIsInLobby);

    // Each move to the next row leaves one volume and enters another, so a row checks that the old
    // flag was cleared as well as the new one set. The last row is outside all four and expects
    // every flag false.
    const struct {
        Vector3 at;
        bool lobby, level2, lobby1, level2mid;
    } path[] = {
        {{0.0f, 0.0f, 0.0f}, true, false, false, false},    {{0.0f, 10.0f, 0.0f}, false, true, false, false},
        {{20.0f, 0.0f, 0.0f}, false, false, true, false},   {{20.0f, 10.0f, 0.0f}, false, false, false, true},
        {{0.0f, 0.0f, -20.0f}, false, false, false, false},
    };
    for (const auto& p : path) {
        MoveTo(guest, p.at);
        SCOPED_TRACE(testing::Message() << "at " << p.at.x << ", " << p.at.y);
        EXPECT_EQ(Lobby::PlayerIsInLobby, p.lobby);
        EXPECT_EQ(Level2::PlayerIsInLevel2, p.level2);
        EXPECT_EQ(Lobby1::PlayerIsInLobby, p.lobby1);
        EXPECT_EQ(Level2MID::PlayerIsInLevel2, p.level2mid);
    }
}

}  // namespace
}  // namespace game
