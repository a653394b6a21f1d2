/*
 * Runs the same movement tests over four walker classes and then checks what sets each class
 * apart. The typed fixture builds a floor, the input state and a fully wired body; tests set axes,
 * stick or keys, let frames pass and measure the distance covered. Mode flags such as StopW are
 * static members of each class, so they outlive a body and a test has to set them after the
 * walker's start has run. The second fixture spawns bare walkers to look at those flags, the first
 * frame and the scene hooks.
 */
#include <gtest/gtest.h>

#include <optional>

#include "Animation/Animator.h"
#include "Audio/AudioSource.h"
#include "Core/GameObject.h"
#include "Core/Math.h"
#include "Core/Types.h"
#include "EngineTest.h"
#include "Input/Input.h"
#include "Physics/BoxCollider.h"
#include "Physics/CharacterController.h"
#include "Scripts/Gameplay/Level2.h"
#include "Scripts/Gameplay/SceanManeger.h"
#include "Scripts/Player/CharacterControler.h"
#include "Scripts/Player/CharacterControler2.h"
#include "Scripts/Player/CharacterControlerB.h"
#include "Scripts/Player/CharacterControlerMID.h"
#include "Scripts/Player/UICanvasControllerInput.h"
#include "Time/Time.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Input;
using engine::KeyCode;
using engine::Vector2;
using engine::Vector3;

// A floor, the input state and a player body with mover, ground check, camera animator and
// footsteps, walked by the walker class W.
template <class W>
class WalkerTest : public engine::testing::EngineTest {
protected:
    // Boots with the game's own assets, because the camera's animator controller is loaded from
    // them. All references are assigned before the first Step, so the walker starts fully wired.
    void SetUp() override {
        BootWith(HOTEL_ASSETS_DIR, TempDir("data"));
        GameObject* floor = GameObject::Create("Floor");
        floor->transform().SetPosition({0.0f, -0.5f, 0.0f});
        // One unit thick and centred at -0.5, the floor has its top at height 0. It is wide enough
        // for the fastest runs here.
        floor->AddComponent<engine::BoxCollider>()->SetSize({400.0f, 1.0f, 400.0f});
        input = GameObject::Create("Input")->AddComponent<UICanvasControllerInput>();

        body = GameObject::Create("Player");
        body->tag = "Player";
        // The ground mask below has just bit 0 set, so on layer 8 the body cannot be taken for its
        // own ground.
        body->layer = 8;
        body->transform().SetPosition({0.0f, 1.1f, 0.0f});
        auto* mover = body->AddComponent<engine::CharacterController>();
        GameObject* feet = GameObject::Create("GroundCheck", &body->transform());
        // With the body at 1.1 this puts the check at height 0.1, just above the floor.
        feet->transform().SetLocalPosition({0.0f, -1.0f, 0.0f});
        GameObject* camera = GameObject::Create("Camera", &body->transform());
        camAnimator = camera->AddComponent<engine::Animator>();
        camAnimator->controller = engine::Assets::Load<engine::AnimatorController>("PlayerCamera");
        footsteps = body->AddComponent<engine::AudioSource>();
        footsteps->clip = engine::AudioClip::Create("Footstep", 0.3f);
        footsteps->loop = true;

        walker = body->AddComponent<W>();
        walker->controller = mover;
        walker->groundCheck = &feet->transform();
        walker->groundMask = engine::LayerMask(1u);
        walker->camAnimator = camAnimator;
        walker->Walking = footsteps;
        Step();
        // Lets the body settle on the floor and gets past the first frame, whose measured speed is
        // not meaningful.
        StepSeconds(0.5);
    }
    void TearDown() override {
        // An empty value removes the override; left in place, it could push the walker of a later
        // test.
        Input::SetAxisOverride("Horizontal", std::nullopt);
        Input::SetAxisOverride("Vertical", std::nullopt);
        EngineTest::TearDown();
    }

    // Horizontal speed over `seconds`, units per second.
    Vector3 Velocity(double seconds = 0.5) {
        // Averages displacement over the time, so a teleport must happen before the call. Height
        // is dropped to keep falling out of the result: 6 units in 0.5 s give 12.
        const Vector3 from = body->transform().position();
        StepSeconds(seconds);
        Vector3 moved = body->transform().position() - from;
        moved.y = 0.0f;
        return moved / float(seconds);
    }
    float Height() const { return body->transform().position().y; }

    UICanvasControllerInput* input = nullptr;
    GameObject* body = nullptr;
    W* walker = nullptr;
    engine::Animator* camAnimator = nullptr;
    engine::AudioSource* footsteps = nullptr;
};

template <class W>
constexpr float SprintFactor() {
    // At a base speed of 12, sprinting gives 16.8 for CharacterControlerB and 24 for the others.
    return std::is_same_v<W, CharacterControlerB> ? 1.4f : 2.0f;
}

using Walkers = ::testing::Types<CharacterControler, CharacterControlerB, CharacterControlerMID, CharacterControler2>;
// Each TYPED_TEST below runs once per listed class. The fixture is a dependent base there, which
// is why its members are reached through `this->`.
TYPED_TEST_SUITE(WalkerTest, Walkers);

TYPED_TEST(WalkerTest, SpeedsFollowKeysStickAndSprint) {
    // Keys and stick are added without a limit, so 1 and 1 forward give 2 x 12 = 24. Sprinting
    // ignores direction input: a key to the side and a stick pulled back still yield a run
    // straight ahead.
    const struct {
        const char* what;
        float keyH, keyV;
        Vector2 stick;
        bool sprint;
        Vector3 expected;
    } cases[] = {
        {"keys forward", 0.0f, 1.0f, {0.0f, 0.0f}, false, {0.0f, 0.0f, 12.0f}},
        {"stick to the right", 0.0f, 0.0f, {1.0f, 0.0f}, false, {12.0f, 0.0f, 0.0f}},
        {"keys and stick forward, unclamped", 0.0f, 1.0f, {0.0f, 1.0f}, false, {0.0f, 0.0f, 24.0f}},
        {"keys back and stick aside", 0.0f, -1.0f, {0.5f, 0.0f}, false, {6.0f, 0.0f, -12.0f}},
        {"sprint with the stick pulled back",
         1.0f,
         0.0f,
         {0.5f, -1.0f},
         true,
         {0.0f, 0.0f, 12.0f * SprintFactor<TypeParam>()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same spot, so the distances do not add up across the floor.
        this->body->transform().SetPosition({0.0f, 1.1f, 0.0f});
        Input::SetAxisOverride("Horizontal", c.keyH);
        Input::SetAxisOverride("Vertical", c.keyV);
        this->input->VirtualMoveInput(c.stick);
        if (c.sprint) Input::QueueKey(KeyCode::LeftShift, true);
        // Two frames take in the new input and let the jump back to the start pass out of the
        // walker's speed measurement.
        this->Step(2);
        const Vector3 v = this->Velocity();
        EXPECT_NEAR(v.x, c.expected.x, 0.05f);
        EXPECT_NEAR(v.z, c.expected.z, 0.05f);
        EXPECT_EQ(TypeParam::Sprinting, c.sprint);
        EXPECT_NE(TypeParam::NormalWalking, c.sprint);
        // The multiplier behind the measured speeds: 1 for walking, the class's own factor for
        // sprinting.
        EXPECT_FLOAT_EQ(TypeParam::speedM, c.sprint ? SprintFactor<TypeParam>() : 1.0f);
        EXPECT_FLOAT_EQ(this->footsteps->pitch, c.sprint ? 1.2f : 0.9f);
        EXPECT_FLOAT_EQ(this->camAnimator->speed, c.sprint ? 1.2f : 0.7f);
        EXPECT_TRUE(this->camAnimator->GetBool("Iswalking"));
        EXPECT_FALSE(this->footsteps->mute);
        // The key stays held until this release, so without it a case added after a sprint would
        // sprint as well.
        if (c.sprint) Input::QueueKey(KeyCode::LeftShift, false);
    }
}

TYPED_TEST(WalkerTest, MovementFollowsTheBodysOwnHeadingAndOtherObjectsCannotPickTheMode) {
    // A quarter turn about the vertical axis brings the forward direction from +z to +x.
    this->body->transform().SetRotation(engine::math::Euler(0.0f, 90.0f, 0.0f));
    Input::SetAxisOverride("Vertical", 1.0f);
    Input::QueueKey(KeyCode::LeftShift, true);
    this->Step(2);
    // Stands in for another object writing the flag in mid-sprint.
    TypeParam::NormalWalking = true;
    const Vector3 v = this->Velocity();
    EXPECT_NEAR(v.x, 12.0f * SprintFactor<TypeParam>(), 0.05f) << "forward is the body's +x now";
    EXPECT_NEAR(v.z, 0.0f, 0.05f);
    EXPECT_FALSE(TypeParam::NormalWalking) << "recomputed from the sprint input every frame";
}

TYPED_TEST(WalkerTest, FrozenThePlayerStillFallsAndOnlyFallingCountsAsWalking) {
    // High enough that the body is still in the air when the first group of checks runs.
    this->body->transform().SetPosition({0.0f, 6.0f, 0.0f});
    TypeParam::StopW = true;
    Input::SetAxisOverride("Vertical", 1.0f);
    // Keys and stick both push, so standing still sideways can come only from the stop.
    this->input->VirtualMoveInput({1.0f, 1.0f});
    this->Step(2);
    const float before = this->Height();
    const Vector3 v = this->Velocity(0.4);
    EXPECT_NEAR(v.x, 0.0f, 1e-4f);
    EXPECT_NEAR(v.z, 0.0f, 1e-4f);
    EXPECT_LT(this->Height(), before - 0.5f) << "gravity still applies";
    EXPECT_FLOAT_EQ(TypeParam::speedM, 0.0f);
    EXPECT_FLOAT_EQ(this->footsteps->pitch, 0.0f);
    // The flag follows measured speed including the vertical part, so it is true here even though
    // the footsteps' pitch is 0.
    EXPECT_TRUE(this->walker->PlayWalkingSound) << "falling faster than 1 unit a second";
    // Time to land; the body then rests near 1.08 and the measured speed drops to nothing.
    this->StepSeconds(2.0);
    EXPECT_TRUE(this->walker->isGrounded);
    EXPECT_NEAR(this->Height(), 1.08f, 0.05f);
    EXPECT_FALSE(this->walker->PlayWalkingSound);
    EXPECT_TRUE(this->footsteps->mute) << "silent while standing";
    EXPECT_FALSE(this->camAnimator->GetBool("Iswalking"));
    EXPECT_FLOAT_EQ(this->camAnimator->speed, 1.0f);
    TypeParam::StopW = false;
    // Axis and stick are still held from above, so clearing the stop is enough to set the body
    // moving.
    EXPECT_GT(this->Velocity().z, 11.9f) << "released";
}

TYPED_TEST(WalkerTest, WithTheClockStoppedNothingMovesAndTheWalkerReportsStanding) {
    Input::SetAxisOverride("Vertical", 1.0f);
    this->Step(5);
    // Makes sure the flag was up before, so that finding it down after the clock stops means
    // something.
    ASSERT_TRUE(this->walker->PlayWalkingSound);
    // Frames go on with no time passing in them, so a speed taken as distance over time has to
    // come out as 0 and not as an undefined number.
    engine::Time::SetTimeScale(0.0f);
    const Vector3 at = this->body->transform().position();
    this->Step(10);
    EXPECT_EQ(this->body->transform().position(), at);
    EXPECT_FALSE(this->walker->PlayWalkingSound);
    EXPECT_FLOAT_EQ(this->walker->speedPerSec, 0.0f);
    EXPECT_FALSE(this->camAnimator->GetBool("Iswalking"));
}

TYPED_TEST(WalkerTest, TheBedHookLowersTheUpstairsAndSleepFlagsThroughItsDescription) {
    Level2::PlayerIsInLevel2 = true;
    SceanManeger::BedSays = true;
    // Called by name with an empty argument, so the test also fails if the method is absent from
    // the class's type description.
    ASSERT_TRUE(engine::TypeRegistry::CallMethod(*this->walker, "BedSayOff", engine::Value()));
    EXPECT_FALSE(Level2::PlayerIsInLevel2);
    EXPECT_FALSE(SceanManeger::BedSays);
}

// The flag sets, each on its own class.
class WalkerFlagsTest : public engine::testing::EngineTest {
protected:
    // Just the walker and its mover: ground check, camera animator and footsteps stay unset, so
    // these tests also run the walker without them.
    template <class W>
    W* Spawn() {
        GameObject* go = GameObject::Create("Player");
        go->transform().SetPosition({0.0f, 1.1f, 0.0f});
        W* w = go->AddComponent<W>();
        w->controller = go->AddComponent<engine::CharacterController>();
        return w;
    }
};

TEST_F(WalkerFlagsTest, EachStartResetsItsOwnSetAndTheChaseWalkerKeepsItsStop) {
    // Every flag gets the opposite of its reset value, so a start that leaves one alone shows up.
    CharacterControler::StopW = CharacterControlerB::StopW = CharacterControlerMID::StopW = true;
    CharacterControler2::StopW = true;
    CharacterControler::CanS = CharacterControlerB::CanS = CharacterControlerMID::CanS = CharacterControler2::CanS =
        false;
    CharacterControler::SpawnSpamStoper = CharacterControler2::SpawnSpamStoper = true;
    Spawn<CharacterControler>();
    Spawn<CharacterControlerB>();
    Spawn<CharacterControlerMID>();
    Spawn<CharacterControler2>();
    // The starts run here, after all four walkers exist, so a class that reset another's flags
    // would be caught as well.
    Step();
    EXPECT_FALSE(CharacterControler::StopW);
    EXPECT_FALSE(CharacterControlerB::StopW);
    EXPECT_FALSE(CharacterControlerMID::StopW) << "a stop left by an earlier visit is cleared";
    // CharacterControler2 is the exception: its start leaves both StopW and CanS as they were.
    EXPECT_TRUE(CharacterControler2::StopW);
    EXPECT_TRUE(CharacterControler::CanS && CharacterControlerB::CanS && CharacterControlerMID::CanS);
    EXPECT_FALSE(CharacterControler2::CanS);
    EXPECT_TRUE(CharacterControler::ResetPlayerPos);
    EXPECT_TRUE(CharacterControlerB::ResetPlayerPos);
    EXPECT_FALSE(CharacterControler::SpawnSpamStoper || CharacterControler2::SpawnSpamStoper);
    EXPECT_FLOAT_EQ(CharacterControlerMID::CamM, 1.0f);
    EXPECT_TRUE(CharacterControler2::NormalWalking);
    // A start that cannot find the controls template logs the fact and the walker goes on.
    EXPECT_TRUE(Logged("No template named \"Controller\"")) << "the test assets hold no controls";
}

TEST_F(WalkerFlagsTest, AStopReachesOnlyTheWalkerOfItsOwnClass) {
    auto* fifth = Spawn<CharacterControlerB>();
    auto* input = GameObject::Create("Input")->AddComponent<UICanvasControllerInput>();
    // The start clears the class's own stop, so the stops below are set only after this frame.
    Step();
    input->VirtualMoveInput({0.0f, 1.0f});
    CharacterControler::StopW = true;
    CharacterControlerMID::StopW = true;
    const float z = fifth->transform().position().z;
    StepSeconds(0.5);
    // Half a second at 12 units a second is about 6 units, so 5 leaves room for a slow first
    // frame.
    EXPECT_GT(fifth->transform().position().z, z + 5.0f);
    CharacterControlerB::StopW = true;
    // One frame for the stop to take hold before the reference position is read.
    Step();
    const float stopped = fifth->transform().position().z;
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(fifth->transform().position().z, stopped);
}

TEST_F(WalkerFlagsTest, TheFirstFrameMeasuresFromTheOrigin) {
    auto* w = Spawn<CharacterControlerMID>();
    // Placed before the first frame, the body seems to have come from the origin: 30 units in one
    // frame counts as walking. The next frame compares with the real position and finds it
    // standing.
    w->transform().SetPosition({30.0f, 1.1f, 0.0f});
    Step();
    EXPECT_TRUE(w->PlayWalkingSound);
    Step();
    EXPECT_FALSE(w->PlayWalkingSound);
}

TEST_F(WalkerFlagsTest, TheOrdinaryWalkerShowsTheJumpScareViewAndTracksTheNetherRoom) {
    // The plain fixture does not boot with the game's assets, and both animator controllers below
    // come from them.
    BootWith(HOTEL_ASSETS_DIR, TempDir("data"));
    auto* w = Spawn<CharacterControler>();
    auto* camera = GameObject::Create("Camera")->AddComponent<engine::Animator>();
    camera->controller = engine::Assets::Load<engine::AnimatorController>("PlayerCamera");
    auto* light = GameObject::Create("Light")->AddComponent<engine::Animator>();
    light->controller = engine::Assets::Load<engine::AnimatorController>("ScareLight");
    w->camAnimator = camera;
    Step();
    CharacterControler::JumpScare = true;
    Step();
    // The flag is already up, but the hook needs both animators, so the camera must stay untouched
    // until the light is assigned.
    EXPECT_FALSE(camera->GetBool("JumpScare")) << "without the light the hook does nothing";
    w->JumpScareLight = light;
    Step();
    EXPECT_TRUE(camera->GetBool("JumpScare"));
    EXPECT_TRUE(light->GetBool("LightF"));
    // Disabled before the flag drops: the camera's bool must still be lowered while the light's is
    // left alone.
    light->SetEnabled(false);
    CharacterControler::JumpScare = false;
    Step();
    EXPECT_FALSE(camera->GetBool("JumpScare"));
    EXPECT_TRUE(light->GetBool("LightF")) << "a disabled light keeps its bool";

    GameObject* nether = GameObject::Create("Nether");
    nether->tag = "NetherRoom";
    nether->transform().SetPosition({0.0f, 1.0f, 20.0f});
    auto* volume = nether->AddComponent<engine::BoxCollider>();
    // A cube of 4 around z = 20 spans z from 18 to 22, so the body is inside at 20 and well
    // outside at 0.
    volume->SetSize(Vector3(4.0f));
    // As a trigger the volume reports the body and does not block it.
    volume->SetIsTrigger(true);
    w->transform().SetPosition({0.0f, 1.1f, 20.0f});
    // Entering and leaving are noticed in physics steps, so a few frames pass before each check.
    Step(3);
    EXPECT_TRUE(CharacterControler::IsInNetherRoom());
    w->transform().SetPosition({0.0f, 1.1f, 0.0f});
    Step(3);
    EXPECT_FALSE(CharacterControler::IsInNetherRoom());
}

}  // namespace
}  // namespace game
