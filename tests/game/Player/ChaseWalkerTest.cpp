/*
 * Steps a simulated clock through the timed jump scare of CharacterControler2 and checks the
 * objects it switches on, the log and the active scene. Two paths lead to the scare: the clock
 * reaching 70 seconds, or the static JumpScareBool being raised. Either way the scene load begins
 * about two seconds later. Begin builds the walker and runs its first frame, and from then on
 * RunUntil takes times relative to that frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "EngineTest.h"
#include "Input/Input.h"
#include "Physics/CharacterController.h"
#include "Scenes/SceneManager.h"
#include "Scripts/Core/LoadingScene.h"
#include "Scripts/Core/VibrationsManager.h"
#include "Scripts/Player/CharacterControler2.h"
#include "Time/Time.h"

namespace game {
namespace {

using engine::GameObject;

// The chase nightmare's walker with its four objects, the loader and the haptic service.
class ChaseWalkerTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        BootWith(std::string(HOTEL_TESTS_DIR) + "/game/Assets", TempDir("data"));
        // Tests compare the active scene with this name to show that the load has not happened
        // yet.
        engine::SceneManager::LoadScene("NightMare2");
        GameObject* services = GameObject::Create("Services");
        services->AddComponent<LoadingScene>();
        services->AddComponent<VibrationsManager>();
        host = Hidden("BrommRunning");
        head = Hidden("BrommsHead");
        sound = Hidden("JumpscareSound");
        overlay = Hidden("JumpScareUi");
    }
    CharacterControler2* Chase() {
        GameObject* body = GameObject::Create("Player");
        auto* w = body->AddComponent<CharacterControler2>();
        w->controller = body->AddComponent<engine::CharacterController>();
        w->BrommRunnign = host;
        w->BrommsHead = head;
        w->JumpscareSound = sound;
        w->JumpScareUi = overlay;
        return w;
    }
    // Starts switched off, so finding one of these objects active later proves that the chase
    // turned it on.
    static GameObject* Hidden(const char* name) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        return go;
    }
    // Steps until `seconds` of scaled time have passed since the chase began.
    void RunUntil(double seconds) { StepSeconds(seconds - (engine::Time::timeAsDouble() - begun)); }
    // True when all three scare objects are on; a false result says that at least one is still
    // off, not that all are.
    bool Scared() const { return head->activeSelf() && sound->activeSelf() && overlay->activeSelf(); }
    static std::string Scene() { return engine::SceneManager::GetActiveScene().name(); }
    static int Vibrations() {
        int n = 0;
        // The comparison adds 1 for a log line with exactly this text and 0 otherwise.
        for (const auto& line : engine::Debug::Captured()) n += line.text == "Vibration: Heavy";
        return n;
    }
    void Begin() {
        Chase();
        Step();
        // Taken after the first Step, so the walker's start-up frame lies before time zero.
        begun = engine::Time::timeAsDouble();
    }

    GameObject *host = nullptr, *head = nullptr, *sound = nullptr, *overlay = nullptr;
    double begun = 0.0;
};

TEST_F(ChaseWalkerTest, WithoutACatchTheHostRunsInAt10AndTheScareComesAt70) {
    Begin();
    RunUntil(9.9);
    EXPECT_FALSE(host->activeSelf());
    RunUntil(10.05);
    EXPECT_TRUE(host->activeSelf());
    RunUntil(69.9);
    EXPECT_FALSE(Scared());
    RunUntil(70.05);
    EXPECT_TRUE(Scared());
    EXPECT_EQ(Vibrations(), 1);
    RunUntil(71.9);
    EXPECT_EQ(Scene(), "NightMare2");
    RunUntil(72.2);
    EXPECT_TRUE(Logged("Loading Scene !"));
    StepSeconds(1.5);
    EXPECT_EQ(Scene(), "ThirdMIDNight");
}

// The two seconds count from the catch: caught at 30, no loading line at 31.9, one by 32.2.
TEST_F(ChaseWalkerTest, ACatchScaresAtOnceAndThe70SecondCallDoesNothingMore) {
    Begin();
    RunUntil(30.0);
    CharacterControler2::JumpScareBool = true;
    Step();
    EXPECT_TRUE(Scared());
    EXPECT_EQ(Vibrations(), 1);
    RunUntil(31.9);
    EXPECT_FALSE(Logged("Loading Scene !"));
    RunUntil(32.2);
    EXPECT_TRUE(Logged("Loading Scene !"));
    EXPECT_EQ(Vibrations(), 1) << "once a visit";
}

TEST_F(ChaseWalkerTest, ACatchJustBeforeTheTimedScarePlaysItOnceAndTheGuestStillRunsAfterIt) {
    CharacterControler2* walker = Chase();
    walker->groundCheck = &walker->transform();
    Step();
    begun = engine::Time::timeAsDouble();
    // Caught at 69, the load is due near 71, so stopping at 70.5 passes the timed scare while the
    // walker still exists.
    RunUntil(69.0);
    CharacterControler2::JumpScareBool = true;
    Step();
    EXPECT_TRUE(Scared());
    const float z0 = walker->transform().position().z;
    engine::Input::QueueKey(engine::KeyCode::LeftShift, true);
    RunUntil(70.5);
    engine::Input::QueueKey(engine::KeyCode::LeftShift, false);
    EXPECT_EQ(Vibrations(), 1) << "the 70 s call finds the scare done";
    EXPECT_GT(walker->transform().position().z - z0, 1.0f) << "sprinting still moves the guest after the scare";
}

// The 20 stepped seconds add nothing to scaled time, so the next RunUntil covers the remaining
// 5.05 seconds.
TEST_F(ChaseWalkerTest, PausingHoldsEveryStepOfTheChase) {
    Begin();
    RunUntil(5.0);
    engine::Time::SetTimeScale(0.0f);
    StepSeconds(20.0);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_FALSE(host->activeSelf());
    RunUntil(10.05);
    EXPECT_TRUE(host->activeSelf());
}

TEST_F(ChaseWalkerTest, ALaterVisitAfterACatchBeginsWithTheScare) {
    // Raised before the walker exists: its start must leave the flag standing for the first frame
    // to act on it.
    CharacterControler2::JumpScareBool = true;
    Begin();
    EXPECT_TRUE(Scared());
    RunUntil(2.2);
    EXPECT_TRUE(Logged("Loading Scene !"));
}

}  // namespace
}  // namespace game
