/*
 * Plays the scares one at a time and checks what each leaves behind: scene loads, ad requests, log
 * lines, sounds started and static flags. Typically a test puts a scare in a trigger volume, runs
 * a frame so that it starts, then walks the guest in or calls the handler directly, and steps the
 * clock to the delayed effects. The door scares keep their arming flags in statics that their
 * start clears, so a test that wants one armed sets the flag after that first frame. A zero time
 * scale holds back the catch, the trap and the flicker alike.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Audio/AudioListener.h"
#include "Core/Application.h"
#include "LastNightFixture.h"
#include "Navigation/NavMeshAgent.h"
#include "Navigation/NavigationSystem.h"
#include "Rendering/Light.h"
#include "Scripts/Gameplay/Scares/BrommCaches.h"
#include "Scripts/Gameplay/Scares/FlickeringLight.h"
#include "Scripts/Gameplay/Scares/JumpScare.h"
#include "Scripts/Gameplay/Scares/LuckDoorCollider.h"
#include "Scripts/Gameplay/Scares/ShitSound.h"
#include "Scripts/Gameplay/Scares/enemyFollow.h"
#include "Scripts/Gameplay/Scares/gilich.h"
#include "Scripts/Player/CharacterControler.h"
#include "Services/Cursor.h"
#include "Time/Time.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

// A trigger volume of 2 m at `at`.
GameObject* Volume(const char* name, const Vector3& at) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(at);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->SetSize({2.0f, 2.0f, 2.0f});
    box->SetIsTrigger(true);
    return o;
}

class CatchTest : public LastNightFixture {
protected:
    void SetUp() override {
        LastNightFixture::SetUp();
        Volume("Hunter", kHunter)->AddComponent<BrommCaches>();
        Step();
    }
    static constexpr Vector3 kHunter{0.0f, 1.1f, 0.0f};
};

TEST_F(CatchTest, ACatchAsksForAnInterstitialThenLoadsTheJumpScare) {
    WalkTo(kHunter);
    EXPECT_EQ(AdRequests(), 1);
    StepSeconds(0.2);
    EXPECT_EQ(ActiveScene(), "JumpScare 1");
}

TEST_F(CatchTest, TwoCatchesBeforeTheLoadAskTwiceAndLoadOnce) {
    // The handler is called twice with no frame between, so both catches land before the load has
    // had a chance to run. Two requests reach the ads, while the loading line is logged once: the
    // second catch starts no second load.
    auto* hunter = GameObject::Find("Hunter")->GetComponent<BrommCaches>();
    engine::Collider& guest = *player->GetComponent<engine::Collider>();
    hunter->OnTriggerEnter(guest);
    hunter->OnTriggerEnter(guest);
    EXPECT_EQ(AdRequests(), 2) << "no latch: the facade's own gate decides";
    StepSeconds(0.2);
    EXPECT_EQ(ActiveScene(), "JumpScare 1");
    EXPECT_EQ(Count("Loading Scene Instant !"), 1);
}

TEST_F(CatchTest, ACatchWhileThePauseMenuStandsWaitsForTheGameToGoOn) {
    engine::Time::SetTimeScale(0.0f);
    // The guest is moved off, so the catch comes from the direct call below and not from where he
    // stands.
    WalkAway();
    GameObject::Find("Hunter")->GetComponent<BrommCaches>()->OnTriggerEnter(*player->GetComponent<engine::Collider>());
    // A second is five times the 0.2 s that is enough for the load while the game runs, yet at
    // zero scale neither the loader nor the ads are touched.
    StepSeconds(1.0);
    EXPECT_FALSE(loader->isLoading);
    EXPECT_EQ(AdRequests(), 0);
    EXPECT_EQ(Count("BrommCaches: caught while the game is paused; the catch follows when it goes on"), 1);
    engine::Time::SetTimeScale(1.0f);
    StepSeconds(0.2);
    EXPECT_EQ(AdRequests(), 1);
    EXPECT_EQ(ActiveScene(), "JumpScare 1");
}

TEST_F(CatchTest, WithoutTheServicesACatchIsLoggedAndTheNightGoesOn) {
    // Both services are gone before the guest walks in, so the catch finds neither at the moment
    // it looks for them.
    engine::Object::DestroyImmediate(&loader->gameObject());
    engine::Object::DestroyImmediate(GameObject::Find("ADS"));
    const std::string before = ActiveScene();
    WalkTo(kHunter);
    StepSeconds(0.5);
    EXPECT_EQ(ActiveScene(), before);
    EXPECT_EQ(Count("BrommCaches: no ads facade; the catch goes on without an interstitial"), 1);
    EXPECT_EQ(Count("BrommCaches: no scene loader; the jump scare is not loaded"), 1);
}

// The follower on a floor split by a wall with a gap: it goes round the wall to the guest.
class FollowerTest : public InteractFixture {
protected:
    void SetUp() override {
        InteractFixture::SetUp();
        // The wall spans z = -10 to 6 (centre -2, length 16) on a floor spanning -10 to 10, so the
        // only gap is the 4 m strip north of z = 6. The hunter starts west of the wall, at its
        // southern half.
        Build(R"({"objects": [
            {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
            {"name": "Wall", "position": [0, 1, -2], "components": [{"type": "BoxCollider", "size": [1, 2, 16]}]},
            {"name": "Hunter", "position": [-5, 0, -5], "components": [
               {"type": "NavMeshAgent", "speed": 4},
               {"type": "enemyFollow", "Enemy": {"ref": "Hunter", "type": "NavMeshAgent"}}]}]})");
        // The navigation data is built from the active scene, so this must come after Build has
        // made the floor and the wall.
        engine::NavigationSystem::Current()->Build(engine::SceneManager::GetActiveScene());
        follower = GameObject::Find("Hunter")->GetComponent<enemyFollow>();
        // Set from code because the guest comes from the base fixture and not from the JSON above.
        follower->Player = &player->transform();
    }
    enemyFollow* follower = nullptr;
};

TEST_F(FollowerTest, TheFollowerGoesRoundTheWallToTheGuestAndKeepsAfterHimAsHeMoves) {
    player->transform().SetPosition({5.0f, 1.1f, -5.0f});
    GameObject* hunter = GameObject::Find("Hunter");
    bool passedTheGap = false;
    // Twelve seconds at 60 frames each. The way round is about 24 m, two legs of some 12 m between
    // z = -5 and the wall's end, which takes about six seconds at speed 4.
    for (int i = 0; i < 60 * 12; ++i) {
        Step();
        // Sampled on each frame because the crossing is brief; once the hunter has been seen level
        // with the wall and north of z = 5.5, the flag stays set.
        passedTheGap |= std::abs(hunter->transform().position().x) < 0.6f && hunter->transform().position().z > 5.5f;
    }
    EXPECT_TRUE(passedTheGap) << "the wall leaves a way round only north of z = 6";
    const Vector3 h = hunter->transform().position();
    // Height is left out, since the guest's y is 1.1 while the hunter moves on the floor. The
    // target lies at z = -5, hence h.z + 5.
    EXPECT_LT(glm::length(Vector3(h.x - 5.0f, 0.0f, h.z + 5.0f)), 1.0f);
    player->transform().SetPosition({8.0f, 1.1f, 8.0f});
    StepSeconds(6.0);
    const Vector3 h2 = hunter->transform().position();
    EXPECT_LT(glm::length(Vector3(h2.x - 8.0f, 0.0f, h2.z - 8.0f)), 1.0f);
}

TEST_F(FollowerTest, AFollowerWithoutItsTargetSaysSoAndStandsStill) {
    follower->Player = {};
    const Vector3 start = GameObject::Find("Hunter")->transform().position();
    // A whole second of frames gives one log line, so the warning is not repeated on each frame.
    StepSeconds(1.0);
    EXPECT_EQ(Count("enemyFollow 'Hunter': Player is not set"), 1);
    const Vector3 moved = GameObject::Find("Hunter")->transform().position() - start;
    EXPECT_LT(glm::length(Vector3(moved.x, 0.0f, moved.z)), 0.05f);
}

class GlitchTrapTest : public InteractFixture {
protected:
    void SetUp() override {
        InteractFixture::SetUp();
        floor = GameObject::Create("Colliders");
        trap = Volume("Trap", kTrap)->AddComponent<gilich>();
        trap->Colliders = floor;
        trap->GlichSound = Sound("GlichSound");
        Step();
    }
    static constexpr Vector3 kTrap{0.0f, 1.1f, 10.0f};
    GameObject* floor = nullptr;
    gilich* trap = nullptr;
};

TEST_F(GlitchTrapTest, TheTrapFiresOnceDropsTheFloorAfterThreeSecondsAndQuitsThreeSecondsLater) {
    WalkTo(kTrap);
    EXPECT_EQ(Count("Drop A KEY"), 1);
    EXPECT_EQ(Starts("GlichSound"), 1);
    WalkAway();
    WalkTo(kTrap);
    EXPECT_EQ(Count("Drop A KEY"), 1) << "leaving and coming back does nothing more";
    // The three seconds run from the first entry, so the frames spent walking out and back count
    // as well. 2.8 s must still fall short, and another 0.2 s must reach the drop.
    StepSeconds(2.8);
    EXPECT_TRUE(floor->activeSelf());
    StepSeconds(0.2);
    EXPECT_FALSE(floor->activeSelf());
    EXPECT_FALSE(engine::Application::quitRequested());
    StepSeconds(3.0);
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(GlitchTrapTest, ThePauseHoldsTheTrapsDelayedSteps) {
    WalkTo(kTrap);
    engine::Time::SetTimeScale(0.0f);
    StepSeconds(10.0);
    EXPECT_TRUE(floor->activeSelf());
    engine::Time::SetTimeScale(1.0f);
    // Covers both delays of three seconds in a row with a tenth to spare. Had the ten paused
    // seconds counted, the floor would already have been gone in the check above.
    StepSeconds(6.1);
    EXPECT_FALSE(floor->activeSelf());
    EXPECT_TRUE(engine::Application::quitRequested());
}

class FlickerTest : public InteractFixture {
protected:
    // Leaves the lamp's light in `light` for Record() to sample, and sets both bounds before a
    // frame has run on the new lamp.
    FlickeringLight* Make(float min, float max) {
        GameObject* o = GameObject::Create("Lamp");
        light = o->AddComponent<engine::Light>();
        auto* f = o->AddComponent<FlickeringLight>();
        f->minFlickerSpeed = min;
        f->maxFlickerSpeed = max;
        return f;
    }
    // The light's state over `seconds`, one sample a frame.
    std::vector<bool> Record(double seconds) {
        std::vector<bool> states;
        // Rounding instead of truncating keeps a product that falls just under a whole number from
        // losing its last frame.
        for (long i = 0; i < std::lround(seconds * 60.0); ++i) {
            Step();
            states.push_back(light->enabled());
        }
        return states;
    }
    engine::Light* light = nullptr;
};

TEST_F(FlickerTest, EqualBoundsGiveAFixedPeriodStartingOn) {
    Make(0.5f, 0.5f);
    const std::vector<bool> states = Record(4.0);
    ASSERT_TRUE(states.front());
    int switches = 0;
    for (size_t i = 1; i < states.size(); ++i) switches += states[i] != states[i - 1];
    // Eight half-seconds have seven switches between them. An eighth is due right at the end of
    // the recording, hence the slack of one.
    EXPECT_NEAR(switches, 7, 1) << "a switch every 0.5 s over 4 s";
    // Half-second k begins at sample k * 30. Looking ten samples in leaves room for switches that
    // each come a frame late: the sixth is due at sample 180 and may slip to 186, still before the
    // look at 190.
    for (size_t k = 0; k < 7; ++k) EXPECT_EQ(states[k * 30 + 10], k % 2 == 0) << "half-second " << k;
}

TEST_F(FlickerTest, RandomIntervalsStayWithinTheBoundsAndThePauseFreezesTheLight) {
    Make(0.1f, 0.3f);
    const std::vector<bool> states = Record(6.0);
    int run = 1;
    for (size_t i = 1; i < states.size(); ++i) {
        // `run` counts equal samples in a row and is judged when the light changes, so the last
        // stretch, cut off by the end of the recording, is not judged.
        if (states[i] == states[i - 1]) {
            ++run;
            continue;
        }
        // 0.1 s is 6 frames and 0.3 s is 18, with one frame of slack at either end.
        EXPECT_GE(run, 5);
        EXPECT_LE(run, 19);
        run = 1;
    }
    engine::Time::SetTimeScale(0.0f);
    const bool frozen = light->enabled();
    for (bool s : Record(2.0)) EXPECT_EQ(s, frozen);
}

TEST_F(FlickerTest, ALampWithoutALightSaysSo) {
    GameObject::Create("Dark")->AddComponent<FlickeringLight>();
    Step();
    EXPECT_EQ(Count("FlickeringLight 'Dark' has no light on its object"), 1);
}

TEST_F(InteractFixture, TheGagPlaysItsSoundOnRequestAndSaysSoWithoutOne) {
    auto* gag = GameObject::Create("Gag")->AddComponent<ShitSound>();
    gag->Fart();
    EXPECT_EQ(Count("ShitSound 'Gag': FartSFX is not set"), 1);
    gag->FartSFX = Sound("FartSFX");
    gag->Fart();
    EXPECT_EQ(Starts("FartSFX"), 1);
}

TEST_F(InteractFixture, TheDoorScaresThatNothingArmsOnlyDisarmAndHideTheirHost) {
    // All three flags are raised before the components exist, so finding them false after the
    // frame shows that starting clears them.
    JumpScare::CanJumpScare = true;
    LuckDoorCollider::CanLock = true;
    CharacterControler::JumpScare = true;
    auto* scare = Volume("Scare", {0.0f, 1.1f, 0.0f})->AddComponent<JumpScare>();
    scare->BrommJumpScare = GameObject::Create("BrommJumpScare");
    scare->light = GameObject::Create("ScareLight");
    auto* door = Volume("LuckDoor", {0.0f, 1.1f, 6.0f})->AddComponent<LuckDoorCollider>();
    door->BrommHeadJumpscare = GameObject::Create("BrommHead");
    door->OhHelloThere = Sound("OhHelloThere");
    Step();
    EXPECT_FALSE(JumpScare::CanJumpScare);
    EXPECT_FALSE(LuckDoorCollider::CanLock);
    EXPECT_FALSE(CharacterControler::JumpScare);
    EXPECT_FALSE(scare->BrommJumpScare->activeSelf());
    EXPECT_FALSE(scare->light->activeSelf());
    EXPECT_FALSE(door->BrommHeadJumpscare->activeSelf());
    WalkTo({0.0f, 1.1f, 0.0f});
    WalkTo({0.0f, 1.1f, 6.0f});
    // Six seconds outlast the 5.6 s in which the armed door of the next test runs to its end, so a
    // late effect would show here too.
    StepSeconds(6.0);
    EXPECT_EQ(Count("JUMPSCARE"), 0);
    EXPECT_EQ(Starts("OhHelloThere"), 0);
    EXPECT_FALSE(door->BrommHeadJumpscare->activeSelf());
}

TEST_F(InteractFixture, AnArmedLuckDoorGreetsLungesAndFreezesTheGameOnTheFinishScene) {
    auto* door = Volume("LuckDoor", {0.0f, 1.1f, 6.0f})->AddComponent<LuckDoorCollider>();
    door->BrommHeadJumpscare = GameObject::Create("BrommHead");
    door->OhHelloThere = Sound("OhHelloThere");
    door->JumpScare = Sound("Scream");
    Step();
    // Armed only after the first frame, because the door's start clears CanLock.
    LuckDoorCollider::CanLock = true;
    WalkTo({0.0f, 1.1f, 6.0f});
    EXPECT_EQ(Starts("OhHelloThere"), 1);
    StepSeconds(1.5);
    EXPECT_TRUE(CharacterControler::JumpScare);
    EXPECT_TRUE(door->BrommHeadJumpscare->activeSelf());
    EXPECT_EQ(Starts("Scream"), 1);
    // With the 1.5 s above this makes 5.6 s from the greeting to the finish scene. The checks that
    // follow read engine-wide state and no longer use `door`.
    StepSeconds(4.1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "FinishGame");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(engine::AudioListener::pause());
    EXPECT_TRUE(engine::Cursor::visible);
}

}  // namespace
}  // namespace game
