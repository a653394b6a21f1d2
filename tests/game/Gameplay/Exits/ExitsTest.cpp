/*
 * Drives three door behaviours with a simulated guest: the winning exit, the front door and the
 * door that is merely locked. The base fixture builds a guest, a door with a trigger box and a
 * prompt animator; each derived fixture then adds one door component, sets its references and
 * steps a frame so that it starts. Tests move the guest in or out, press E, advance game time and
 * read the results from public fields, the prompt's FadeIn flag and the captured log. Some state
 * is static, such as ExitDoorManager::canExit and CharacterControler::StopW, so it belongs to no
 * single door object.
 */
#include <gtest/gtest.h>

#include <string>

#include "Animation/Animator.h"
#include "Animation/AnimatorController.h"
#include "Audio/AudioClip.h"
#include "Audio/AudioSource.h"
#include "Core/Application.h"
#include "Core/Asset.h"
#include "Core/GameObject.h"
#include "Core/Log.h"
#include "EngineTest.h"
#include "Input/Input.h"
#include "Physics/BoxCollider.h"
#include "Physics/CharacterController.h"
#include "Rendering/Volume.h"
#include "Scenes/SceneManager.h"
#include "Scripts/Core/LoadingScene.h"
#include "Scripts/Gameplay/Exits/ExitDoorManager.h"
#include "Scripts/Gameplay/Exits/ExitZudiz.h"
#include "Scripts/Gameplay/Exits/JustLocked.h"
#include "Scripts/Player/CharacterControler.h"
#include "Time/Time.h"

namespace game {
namespace {

using engine::GameObject;
using engine::KeyCode;
using engine::Vector3;

// The door's box is 3 by 2 by 3 round kDoor, so it covers x and z from -1.5 to 1.5 and y from 0 to
// 2. kAway, 30 units back, is well outside it.
constexpr Vector3 kDoor{0.0f, 1.0f, 0.0f};
constexpr Vector3 kAway{0.0f, 1.0f, -30.0f};

// A guest body that walks in and out of one door's trigger volume, with that door's prompt.
class ExitsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        BootWith(HOTEL_ASSETS_DIR, TempDir("data"));
        guest = GameObject::Create("Player");
        // The tag is what makes this body count as the guest. OnlyTheGuestArmsIt sends in a
        // similar body without it and expects no reaction.
        guest->tag = "Player";
        guest->transform().SetPosition(kAway);
        guest->AddComponent<engine::CharacterController>();
        door = GameObject::Create("Door");
        door->transform().SetPosition(kDoor);
        auto* box = door->AddComponent<engine::BoxCollider>();
        box->SetSize({3.0f, 2.0f, 3.0f});
        box->SetIsTrigger(true);
        prompt = GameObject::Create("Prompt")->AddComponent<engine::Animator>();
        prompt->controller = engine::Assets::Load<engine::AnimatorController>("ExitPrompt");
    }
    void Walk(const Vector3& to) {
        // The body jumps straight to the target instead of crossing the space between. The frames
        // that follow let the trigger notice the entry or exit before a test looks at the outcome.
        guest->transform().SetPosition(to);
        Step(3);
    }
    void WalkIn() { Walk(kDoor); }
    void WalkOut() { Walk(kAway); }
    static void PressE() {
        Press(KeyCode::E);
        Step(2);
    }
    // Reads the flag the door sets on the animator, not what is drawn, so a test need not wait for
    // a fade to finish.
    bool Prompted() const { return prompt->GetBool("FadeIn"); }
    static int Count(const std::string& line) {
        int n = 0;
        // Counts exact matches of the whole line; each comparison adds 0 or 1. Unlike Logged, it
        // can tell one win from two.
        for (const auto& l : engine::Debug::Captured()) n += l.text == line;
        return n;
    }
    static engine::AudioSource* Sound(const char* name) {
        auto* source = GameObject::Create(name)->AddComponent<engine::AudioSource>();
        // With play on awake off, a sound that is playing was started by the door under test. The
        // clip lasts two seconds, so it is still running when a test looks at it one second after
        // a press.
        source->playOnAwake = false;
        source->clip = engine::AudioClip::Create(name, 2.0f);
        return source;
    }

    GameObject* guest = nullptr;
    GameObject* door = nullptr;
    engine::Animator* prompt = nullptr;
};

class WinningExitTest : public ExitsTest {
protected:
    void SetUp() override {
        // The base must run first, because the door and the prompt used below are created there.
        ExitsTest::SetUp();
        GameObject* services = GameObject::Create("Loader");
        services->AddComponent<LoadingScene>();
        volume = GameObject::Create("ExitLook")->AddComponent<engine::Volume>();
        volume->weight = 0.0f;
        exit = door->AddComponent<ExitDoorManager>();
        exit->m_InteractAnimator = prompt;
        exit->m_ExitGlobalVolume = volume;
        // One frame lets the exit start before a test touches it. The first test relies on canExit
        // being false at this point, without setting it.
        Step();
    }
    ExitDoorManager* exit = nullptr;
    engine::Volume* volume = nullptr;
};

TEST_F(WinningExitTest, BeforeTheKillItShowsNothingAndAKillWhileInsideNeedsTheGuestToComeBack) {
    WalkIn();
    EXPECT_FALSE(Prompted());
    EXPECT_FALSE(exit->isInside);
    ExitDoorManager::canExit = true;
    // The entry was made while canExit was false and is not made up for later: standing inside
    // when the flag turns true brings no new entry. That is why the prompt needs WalkOut and then
    // WalkIn.
    Step(3);
    EXPECT_FALSE(Prompted()) << "the kill happened while the guest stood inside";
    PressE();
    EXPECT_FALSE(exit->interacted);
    WalkOut();
    WalkIn();
    EXPECT_TRUE(Prompted());
    EXPECT_TRUE(exit->isInside);
}

TEST_F(WinningExitTest, EFadesTheVolumeInOverThreeSecondsAndThenTheLoaderTakesTheGuestToTheEnding) {
    ExitDoorManager::canExit = true;
    WalkIn();
    PressE();
    EXPECT_TRUE(exit->interacted);
    EXPECT_FALSE(Prompted());
    EXPECT_TRUE(Logged("Player Win's"));
    // Half of the three-second fade. A linear fade would be near 0.5 here, so a weight clearly
    // above that shows the ease-out. The later 1.6 seconds bring the total to 3.1, just past the
    // end, when the loader is called.
    StepSeconds(1.5);
    EXPECT_GT(volume->weight, 0.5f) << "ease-out: more than half way at half time";
    EXPECT_LT(volume->weight, 1.0f);
    EXPECT_FALSE(Logged("Loading Scene !"));
    StepSeconds(1.6);
    EXPECT_TRUE(Logged("Loading Scene !"));
    Step(5);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "EndingCinematic");
}

TEST_F(WinningExitTest, TheFadeAndTheEndingWaitWhileTheGameIsPaused) {
    ExitDoorManager::canExit = true;
    WalkIn();
    PressE();
    StepSeconds(1.0);
    const float weight = volume->weight;
    engine::Time::SetTimeScale(0.0f);
    // Five seconds would be more than enough to finish the fade if it ran on unscaled time. With
    // the time scale at zero the weight must stay exactly where it was, so the comparison has no
    // tolerance.
    StepSeconds(5.0);
    EXPECT_EQ(volume->weight, weight);
    EXPECT_FALSE(Logged("Loading Scene !"));
    engine::Time::SetTimeScale(1.0f);
    // One second before the pause and 1.8 after it make 2.8, still short of three; the next 0.4
    // brings 3.2 and the load.
    StepSeconds(1.8);
    EXPECT_FALSE(Logged("Loading Scene !")) << "two of the three seconds had passed";
    StepSeconds(0.4);
    EXPECT_TRUE(Logged("Loading Scene !"));
}

TEST_F(WinningExitTest, ASecondEOrAnEAfterTheKnifeWentBackOrOutsideDoesNothing) {
    ExitDoorManager::canExit = true;
    WalkIn();
    // The flag is withdrawn after the entry was accepted, so this shows that E checks canExit
    // again and does not rely on the entry alone.
    ExitDoorManager::canExit = false;
    PressE();
    EXPECT_FALSE(exit->interacted) << "the knife went back to its wall";
    ExitDoorManager::canExit = true;
    WalkOut();
    EXPECT_FALSE(Prompted());
    PressE();
    EXPECT_FALSE(exit->interacted) << "E outside";
    WalkIn();
    PressE();
    PressE();
    EXPECT_EQ(Count("Player Win's"), 1);
}

TEST_F(WinningExitTest, WithoutALoaderTheGuestStillReachesTheEnding) {
    engine::Object::Destroy(&LoadingScene::Instance->gameObject());
    // Gives the destruction a frame to take effect, so the exit finds no loader when its fade
    // ends.
    Step();
    ExitDoorManager::canExit = true;
    WalkIn();
    PressE();
    StepSeconds(3.2);
    EXPECT_TRUE(Logged("no scene loader; loading EndingCinematic directly"));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "EndingCinematic");
}

TEST_F(WinningExitTest, OnlyTheGuestArmsIt) {
    ExitDoorManager::canExit = true;
    GameObject* other = GameObject::Create("Host");
    other->transform().SetPosition(kAway);
    other->AddComponent<engine::CharacterController>();
    // The body spends a frame outside first, so that its move to the door is a real entry into the
    // volume.
    Step();
    other->transform().SetPosition(kDoor);
    Step(3);
    EXPECT_FALSE(exit->isInside);
    EXPECT_FALSE(Prompted());
}

class FrontDoorTest : public ExitsTest {
protected:
    void SetUp() override {
        ExitsTest::SetUp();
        image = GameObject::Create("GodRayImage");
        imageAnimator = image->AddComponent<engine::Animator>();
        light = GameObject::Create("GodRay");
        // The light is hidden by hand but the image is left active, so the E test can show that
        // ExitZudiz itself hides the image when it starts.
        light->SetActive(false);
        sound = Sound("Godray");
        doors = GameObject::Create("Doors")->AddComponent<engine::Animator>();
        front = door->AddComponent<ExitZudiz>();
        front->GoDRAYImage = image;
        front->GoDRAYImageAnim = imageAnimator;
        front->GUDRAY = light;
        front->GodraySound = sound;
        front->E_UiLocked = prompt;
        front->OpenDoors = doors;
        Step();
    }
    GameObject* image = nullptr;
    engine::Animator* imageAnimator = nullptr;
    GameObject* light = nullptr;
    engine::AudioSource* sound = nullptr;
    engine::Animator* doors = nullptr;
    ExitZudiz* front = nullptr;
};

TEST_F(FrontDoorTest, EOpensTheDoorsIntoTheLightFreezesTheGuestAndQuitsTenSecondsAfterTheFirstPress) {
    EXPECT_FALSE(image->activeSelf()) << "hidden before the first frame";
    WalkIn();
    EXPECT_TRUE(Prompted());
    // Taken just before the first press, so the quit can be timed from that press and not from the
    // later ones.
    const double first = engine::Time::timeAsDouble();
    PressE();
    EXPECT_TRUE(light->activeSelf());
    EXPECT_TRUE(image->activeSelf());
    EXPECT_TRUE(CharacterControler::StopW);
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_TRUE(Prompted()) << "the prompt stays after the use";
    for (int press = 0; press < 2; ++press) {
        StepSeconds(1.0);
        EXPECT_GT(sound->time(), 0.5f);
        PressE();
        EXPECT_LT(sound->time(), 0.1f) << "each press starts the sound again";
    }
    // Subtracts what the repeated presses have already used. Two one-second waits plus the press
    // frames are behind us, so a little under 7.9 seconds remain to reach 9.9. If a later press
    // restarted the countdown, the quit would come about two seconds late and the last check would
    // fail.
    StepSeconds(9.9 - (engine::Time::timeAsDouble() - first));
    EXPECT_FALSE(engine::Application::quitRequested());
    StepSeconds(0.2);
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(FrontDoorTest, APauseHoldsTheQuit) {
    WalkIn();
    PressE();
    engine::Time::SetTimeScale(0.0f);
    // Longer than the ten-second countdown, so a quit timed on unscaled time would show up here.
    StepSeconds(12.0);
    EXPECT_FALSE(engine::Application::quitRequested());
    engine::Time::SetTimeScale(1.0f);
    StepSeconds(10.1);
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(FrontDoorTest, LeavingHidesThePromptAndEOutsideDoesNothing) {
    WalkIn();
    WalkOut();
    EXPECT_FALSE(Prompted());
    EXPECT_FALSE(front->IsInside);
    PressE();
    EXPECT_FALSE(light->activeSelf());
    EXPECT_FALSE(CharacterControler::StopW);
    // Eleven seconds outlast the countdown, so the unanswered E cannot have started one that is
    // still pending.
    StepSeconds(11.0);
    EXPECT_FALSE(engine::Application::quitRequested());
}

TEST_F(FrontDoorTest, MissingPartsAreReportedAndTheRestStillRuns) {
    // Boots a fresh world with no parts set on the door. Everything used from here on is created
    // locally, and the fixture's own door, guest and prompt are left alone.
    BootWith(HOTEL_ASSETS_DIR, TempDir("data2"));
    GameObject* body = GameObject::Create("Player");
    body->tag = "Player";
    body->AddComponent<engine::CharacterController>();
    GameObject* bare = GameObject::Create("BareFrontDoor");
    auto* box = bare->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(3.0f));
    box->SetIsTrigger(true);
    bare->AddComponent<ExitZudiz>();
    // Neither object is moved after its creation, so the guest stands in the volume from the start
    // and no walk is needed before E.
    Step(3);
    EXPECT_TRUE(Logged("ExitZudiz on 'BareFrontDoor': GodraySound is not set"));
    PressE();
    EXPECT_TRUE(CharacterControler::StopW);
    StepSeconds(10.1);
    EXPECT_TRUE(engine::Application::quitRequested());
}

class LockedDoorTest : public ExitsTest {
protected:
    void SetUp() override {
        ExitsTest::SetUp();
        rattle = Sound("Locked");
        locked = door->AddComponent<JustLocked>();
        locked->LockSound = rattle;
        locked->E_UiLocked = prompt;
        Step();
    }
    engine::AudioSource* rattle = nullptr;
    JustLocked* locked = nullptr;
};

TEST_F(LockedDoorTest, EInsideRattlesTheDoorFromTheStartEachTimeAndNothingElse) {
    PressE();
    EXPECT_FALSE(rattle->isPlaying()) << "E outside";
    WalkIn();
    EXPECT_TRUE(Prompted());
    PressE();
    EXPECT_TRUE(rattle->isPlaying());
    // One second into a two-second clip. A position below 0.1 after the next press is possible
    // only if that press restarted the sound.
    StepSeconds(1.0);
    PressE();
    EXPECT_LT(rattle->time(), 0.1f);
    WalkOut();
    EXPECT_FALSE(Prompted());
    EXPECT_FALSE(locked->IsInside);
}

}  // namespace
}  // namespace game
