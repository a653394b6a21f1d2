#include <gtest/gtest.h>

#include <algorithm>

#include "Core/GameObject.h"
#include "Core/Routine.h"
#include "Core/World.h"
#include "EngineTest.h"
#include "Recorder.h"
#include "Time/Time.h"

namespace engine::testing {
namespace {

class Runner : public Behaviour {
public:
    std::vector<std::string> steps;

    Routine Waits(double scaled, double real) {
        steps.push_back("begin");
        co_await Seconds(scaled);
        steps.push_back("scaled");
        co_await RealSeconds(real);
        steps.push_back("real");
    }
    Routine Child() {
        steps.push_back("child");
        co_await NextFrame();
        steps.push_back("child done");
    }
    Routine Parent() {
        co_await Child();
        steps.push_back("parent done");
    }
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
    Routine Ticks() {
        for (;;) {
            steps.push_back("tick");
            co_await NextFrame();
        }
    }
    Routine EndOfFrameThenNext() {
        co_await EndOfFrame();
        steps.push_back("end of frame " + std::to_string(Time::frameCount()));
    }
    // Waits a frame first, so it reaches its end-of-frame wait later than a routine started after it.
    Routine LateEndOfFrame(std::string name) {
        co_await NextFrame();
        co_await EndOfFrame();
        steps.push_back(name + " " + std::to_string(Time::frameCount()));
    }
    Routine EveryEndOfFrame(std::string name) {
        for (;;) {
            co_await EndOfFrame();
            steps.push_back(name + " " + std::to_string(Time::frameCount()));
        }
    }
};

class RoutineTest : public EngineTest {
protected:
    Runner* runner = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        runner = GameObject::Create("Runner")->AddComponent<Runner>();
    }
    std::vector<std::string>& steps() { return runner->steps; }
};

TEST_F(RoutineTest, TheFirstSegmentRunsInsideStartCoroutine) {
    runner->StartCoroutine(runner->Waits(1.0, 1.0));
    EXPECT_EQ(steps(), (std::vector<std::string>{"begin"}));
}

TEST_F(RoutineTest, ScaledWaitsStandStillWhileTimeIsStoppedAndRealWaitsGoOn) {
    runner->StartCoroutine(runner->Waits(0.5, 0.5));
    Time::SetTimeScale(0.0f);
    StepSeconds(2.0);
    EXPECT_EQ(steps().size(), 1u);
    Time::SetTimeScale(1.0f);
    StepSeconds(0.5);
    EXPECT_EQ(steps().back(), "scaled");
    Time::SetTimeScale(0.0f);
    StepSeconds(0.5);
    EXPECT_EQ(steps().back(), "real");
}

TEST_F(RoutineTest, ASecondsWaitEndsOnTheFrameItsTimeHasCome) {
    runner->StartCoroutine(runner->Waits(0.1, 0.0));
    Step(5);
    EXPECT_EQ(steps().size(), 1u);
    Step();
    EXPECT_EQ(steps().size(), 2u);
}

TEST_F(RoutineTest, AnAwaitedRoutineRunsInsideItsCallerAndResumesIt) {
    runner->StartCoroutine(runner->Parent());
    EXPECT_EQ(steps(), (std::vector<std::string>{"child"}));
    Step();
    EXPECT_EQ(steps(), (std::vector<std::string>{"child", "child done", "parent done"}));
}

TEST_F(RoutineTest, StopByHandleAndEndWithTheObject) {
    RoutineHandle handle = runner->StartCoroutine(runner->Ticks());
    Step(2);
    runner->StopCoroutine(handle);
    Step(2);
    EXPECT_EQ(steps().size(), 3u);

    runner->StartCoroutine(runner->Ticks());
    runner->gameObject().SetActive(false);
    runner->gameObject().SetActive(true);
    Step(2);
    EXPECT_EQ(steps().size(), 4u);

    Runner* other = GameObject::Create("Other")->AddComponent<Runner>();
    other->StartCoroutine(other->Ticks());
    Object::Destroy(&other->gameObject());
    Step(3);
    EXPECT_EQ(World::Current().scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, DisablingTheBehaviourKeepsItsRoutinesRunning) {
    runner->StartCoroutine(runner->Ticks());
    runner->SetEnabled(false);
    Step(2);
    EXPECT_EQ(steps().size(), 3u);
}

TEST_F(RoutineTest, AnInactiveObjectStartsNoRoutine) {
    runner->gameObject().SetActive(false);
    EXPECT_FALSE(runner->StartCoroutine(runner->Ticks()));
    EXPECT_TRUE(steps().empty());
    EXPECT_TRUE(Logged("Coroutine couldn't be started because the game object 'Runner' is inactive!"));
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndEnds) {
    runner->StartCoroutine(runner->Throws());
    Step(3);
    EXPECT_TRUE(Logged("std::runtime_error in a routine of 'Runner': boom"));
    EXPECT_EQ(World::Current().scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, EndOfFrameResumesAfterThisFramesRendering) {
    Step();
    runner->StartCoroutine(runner->EndOfFrameThenNext());
    EXPECT_TRUE(steps().empty());
    Step();
    EXPECT_EQ(steps(), (std::vector<std::string>{"end of frame 2"}));
}

TEST_F(RoutineTest, EndOfFrameWaitsResumeInStartOrderOncePerFrameAndNeverAfterAStop) {
    Step();
    runner->StartCoroutine(runner->LateEndOfFrame("first"));
    const RoutineHandle second = runner->StartCoroutine(runner->EveryEndOfFrame("second"));
    const RoutineHandle third = runner->StartCoroutine(runner->EveryEndOfFrame("third"));
    Step();
    EXPECT_EQ(steps(), (std::vector<std::string>{"first 2", "second 2", "third 2"}));
    steps().clear();
    runner->StopCoroutine(second);
    Step();
    EXPECT_EQ(steps(), (std::vector<std::string>{"third 3"}));
    runner->StopCoroutine(third);
    Step(2);
    EXPECT_EQ(steps(), (std::vector<std::string>{"third 3"}));
}

TEST_F(RoutineTest, ARoutineStartedAfterOthersEndedIsStoppedOnlyByItsOwnHandle) {
    const RoutineHandle ended = runner->StartCoroutine(runner->Child());
    Step(2);
    ASSERT_EQ(World::Current().scheduler().routineCount(), 0u);
    runner->StartCoroutine(runner->Ticks());
    runner->StopCoroutine(ended);
    Step(2);
    EXPECT_EQ(std::count(steps().begin(), steps().end(), "tick"), 3);
}

TEST_F(RoutineTest, UntilChecksOnceAFrame) {
    bool open = false;
    auto waiter = [&]() -> Routine {
        co_await Until([&] { return open; });
        runner->steps.push_back("opened");
    };
    runner->StartCoroutine(waiter());
    Step(3);
    EXPECT_TRUE(steps().empty());
    open = true;
    Step();
    EXPECT_EQ(steps(), (std::vector<std::string>{"opened"}));
}

TEST_F(RoutineTest, DelayedCallsByNameOnScaledTime) {
    Recorder* r = GameObject::Create("R")->AddComponent<Recorder>();
    Step();
    Recorder::Journal().clear();
    r->Invoke("Ping", 0.5f);
    EXPECT_TRUE(r->IsInvoking("Ping"));
    Time::SetTimeScale(0.0f);
    StepSeconds(1.0);
    Time::SetTimeScale(1.0f);
    StepSeconds(0.45);
    auto pings = [] { return std::count(Recorder::Journal().begin(), Recorder::Journal().end(), "R.Ping"); };
    EXPECT_EQ(pings(), 0);
    StepSeconds(0.1);
    EXPECT_EQ(pings(), 1);
    EXPECT_FALSE(r->IsInvoking("Ping"));

    r->Invoke("Ping", 0.1f);
    r->CancelInvoke("Ping");
    r->Invoke("Unknown", 0.1f);
    StepSeconds(0.5);
    EXPECT_EQ(pings(), 1);
    EXPECT_TRUE(Logged("Trying to Invoke method: Recorder.Unknown couldn't be called."));

    r->Invoke("Ping", 0.1f);
    Object::Destroy(&r->gameObject());
    StepSeconds(0.5);
    EXPECT_EQ(pings(), 1);
}

}  // namespace
}  // namespace engine::testing
