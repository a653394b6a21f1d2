/*
 * Walks a guest through the real hotel template by holding the vertical axis, and checks that
 * zones, floor culling and walls fit together. SetUp joins the player template to a walker
 * component; WalkTo then steers it frame by frame to a waypoint, so in the long walk each leg
 * starts where the last one ended. The tests read the static zone flags and the active state of
 * the floor groups after the legs that matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Core/GameObject.h"
#include "Core/Math.h"
#include "EngineTest.h"
#include "Input/Input.h"
#include "Scenes/Template.h"
#include "Scripts/Gameplay/Level2.h"
#include "Scripts/Gameplay/Lobby.h"
#include "Scripts/Player/CharacterControler.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

// The real hotel and player templates, with the ordinary walker driven by the vertical axis.
class HotelTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        BootWith(HOTEL_ASSETS_DIR, TempDir("data"));
        hotel = engine::Instantiate(engine::Resources::Load("Hotel"));
        player = engine::Instantiate(engine::Resources::Load("Player"));
        ASSERT_TRUE(hotel && player);
        player->transform().SetPosition({0.0f, 1.1f, -17.0f});
        walker = player->AddComponent<CharacterControler>();
        walker->controller = player->GetComponent<engine::CharacterController>();
        walker->groundCheck = player->transform().Find("GroundCheck");
        walker->groundMask = engine::LayerMask(1u);
        Step();
    }
    void TearDown() override {
        // A walk that timed out leaves the axis held at 1, so the override is dropped here before
        // the engine goes down.
        engine::Input::SetAxisOverride("Vertical", std::nullopt);
        EngineTest::TearDown();
    }

    // Walks towards a point on the floor, turning the body to it every frame; false when the
    // guest has not got there within `seconds`.
    bool WalkTo(float x, float z, double seconds = 4.0) {
        engine::Input::SetAxisOverride("Vertical", 1.0f);
        // The time limit is counted in frames at 60 a second, so the default 4.0 gives 240 tries.
        for (int frame = 0; frame < int(seconds * 60); ++frame) {
            const Vector3 at = player->transform().position();
            const float dx = x - at.x;
            const float dz = z - at.z;
            // Only the floor plane counts, so a target up the stairs is reached whatever the
            // height.
            if (std::sqrt(dx * dx + dz * dz) < 0.3f) {
                engine::Input::SetAxisOverride("Vertical", 0.0f);
                // Lets the walker come to rest before the caller reads its position.
                StepSeconds(0.3);
                return true;
            }
            // Yaw 0 faces along z, hence dx comes first: a target straight along x gives atan2(1,
            // 0), which is 90 degrees after the factor from radians.
            player->transform().SetRotation(engine::math::Euler(0.0f, std::atan2(dx, dz) * 57.29578f, 0.0f));
            Step();
        }
        return false;
    }
    float Height() const { return player->transform().position().y; }
    bool Shown(const std::string& path) const { return hotel->transform().Find(path)->gameObject().activeSelf(); }

    GameObject* hotel = nullptr;
    GameObject* player = nullptr;
    CharacterControler* walker = nullptr;
};

TEST_F(HotelTest, TheGuestWalksFromTheLobbyUpTheStairsIntoTheUpstairsZone) {
    EXPECT_TRUE(Lobby::PlayerIsInLobby);
    EXPECT_TRUE(Shown("World/GroundFloor"));
    EXPECT_FALSE(Shown("World/Upstairs")) << "the lobby shows the ground floor alone";
    // Taken on the lobby floor, so later heights are compared with the ground floor and not with
    // an absolute number.
    const float floor = Height();

    ASSERT_TRUE(WalkTo(-6.0f, 2.0f)) << "to door 1";
    ASSERT_TRUE(WalkTo(-6.0f, 8.0f)) << "through door 1 into the stair hall";
    EXPECT_FALSE(Lobby::PlayerIsInLobby);
    EXPECT_TRUE(Shown("World/GroundFloor") && Shown("World/Upstairs")) << "between the zones both floors show";
    ASSERT_TRUE(WalkTo(-4.5f, 8.0f)) << "to the foot of the stairs";
    ASSERT_TRUE(WalkTo(6.0f, 8.0f, 6.0)) << "up the stairs to the landing";
    EXPECT_NEAR(Height() - floor, 4.0f, 0.1f) << "the landing is the upstairs floor";
    ASSERT_TRUE(WalkTo(6.0f, 0.0f)) << "into the corridor";
    EXPECT_TRUE(Level2::PlayerIsInLevel2);
    EXPECT_FALSE(Shown("World/GroundFloor"));
    EXPECT_TRUE(Shown("World/Upstairs"));
    EXPECT_TRUE(Shown("World/Stairs")) << "the stairs are never culled";

    // Lines the guest up with door 5 first, as WalkTo goes straight and does not steer round
    // walls.
    ASSERT_TRUE(WalkTo(4.0f, 0.0f));
    ASSERT_TRUE(WalkTo(4.0f, -8.0f)) << "through door 5 into the guest room";
    ASSERT_TRUE(WalkTo(4.0f, 0.0f));
    ASSERT_TRUE(WalkTo(6.0f, 8.0f));
    ASSERT_TRUE(WalkTo(-4.5f, 8.0f, 6.0)) << "down the stairs";
    ASSERT_TRUE(WalkTo(-6.0f, 8.0f));
    EXPECT_NEAR(Height(), floor, 0.05f);
    ASSERT_TRUE(WalkTo(-6.0f, 0.0f)) << "back into the lobby";
    EXPECT_TRUE(Lobby::PlayerIsInLobby);
    EXPECT_FALSE(Shown("World/Upstairs"));
}

TEST_F(HotelTest, ShutDoorsAndTheDeskStopTheGuest) {
    const struct {
        const char* what;
        Vector3 from, to;
    } blocked[] = {
        {"the front door", {0.0f, 1.1f, -17.0f}, {0.0f, 0.0f, -30.0f}},
        {"the exit door", {5.0f, 1.1f, -4.0f}, {20.0f, 0.0f, -4.0f}},
        {"the reception desk", {0.0f, 1.1f, -8.0f}, {0.0f, 0.0f, 0.0f}},
        {"the lobby's west wall", {-5.0f, 1.1f, 0.0f}, {-20.0f, 0.0f, 0.0f}},
    };
    for (const auto& b : blocked) {
        SCOPED_TRACE(b.what);
        player->transform().SetPosition(b.from);
        Step();
        // False says the guest did not arrive within 90 frames; the lobby flag adds that the guest
        // did not leave the zone either.
        EXPECT_FALSE(WalkTo(b.to.x, b.to.z, 1.5));
        EXPECT_TRUE(Lobby::PlayerIsInLobby) << "still inside the lobby";
    }
}

}  // namespace
}  // namespace game
