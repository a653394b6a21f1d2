/*
 * Exercises coroutines owned by behaviours: when each kind of wait ends, in what order routines
 * resume, and what ends them early. Runner holds small routines that append to its own steps list;
 * a test starts them, advances frames with Step or StepSeconds, and compares the list. In a frame,
 * Update comes first, then the pass over waiting routines, then the end-of-frame waits. The
 * scheduler's routineCount shows whether ended routines were really dropped.
 */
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

    // The real wait is created only after the scaled one has ended, so the two run one after the
    // other and not side by side.
    Routine Waits(double scaled, double real) {
        steps.emplace_back("begin");
        co_await Seconds(scaled);
        steps.emplace_back("scaled");
        co_await RealSeconds(real);
        steps.emplace_back("real");
    }
    Routine Child() {
        steps.emplace_back("child");
        co_await NextFrame();
        steps.emplace_back("child done");
    }
    Routine Parent() {
        co_await Child();
        steps.emplace_back("parent done");
    }
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
    // The first tick falls inside StartCoroutine, so n frames later there are n + 1 of them.
    Routine Ticks() {
        for (;;) {
            steps.emplace_back("tick");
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
    // Name and wait are taken by value: the coroutine frame then holds its own copies, while a
    // reference to a caller's temporary would dangle after the first suspension.
    template <class Wait>
    Routine After(std::string name, Wait wait) {
        co_await wait;
        steps.push_back(name);
    }
    // Waits before it records, so unlike Ticks it adds nothing at its start and one entry per
    // frame after that.
    Routine EveryFrame(std::string name) {
        for (;;) {
            co_await NextFrame();
            steps.push_back(name);
        }
    }
    // Waits frame by frame in a loop, to be compared with Until, which leaves the checking to the
    // scheduler.
    Routine FramesUntil(std::string name, uint64_t frame) {
        while (Time::frameCount() < frame) co_await NextFrame();
        steps.push_back(name);
    }
    // Starts a routine from inside its own first wake, in the middle of the pass.
    Routine StartsAnother() {
        co_await NextFrame();
        // The new routine runs at once as far as its first wait, so it adds no entry in this pass.
        StartCoroutine(EveryFrame("started"));
        steps.emplace_back("starter");
        for (;;) {
            co_await NextFrame();
            steps.emplace_back("starter");
        }
    }
    // Uses scaled, real, condition and frame waits in turn from two levels below the started
    // routine. With fails set it throws after the second wait, having recorded only "innermost".
    Routine Innermost(bool fails) {
        co_await Seconds(0.05);
        steps.emplace_back("innermost");
        co_await RealSeconds(0.05);
        if (fails) throw std::runtime_error("deep");
        co_await Until([] { return true; });
        co_await NextFrame();
    }
    Routine Middle(bool fails) {
        co_await Innermost(fails);
        steps.emplace_back("middle");
    }
    Routine Outer(bool fails) {
        co_await Middle(fails);
        steps.emplace_back("outer");
    }
};

// Starts routines from its first Update, before that frame's routines run.
class UpdateStarter : public Runner {
public:
    void Update() override {
        // Update is called every frame, and without this flag a new set of routines would start
        // each time.
        if (started_) return;
        started_ = true;
        // Stamps a name with the frame in which the routine starts, not the one in which it ends.
        const auto at = [](const std::string& name) { return name + " " + std::to_string(Time::frameCount()); };
        StartCoroutine(After(at("next frame"), NextFrame()));
        StartCoroutine(After(at("no seconds"), Seconds(0.0)));
        StartCoroutine(After(at("no real seconds"), RealSeconds(0.0)));
        StartCoroutine(After(at("end of frame"), EndOfFrame()));
    }

private:
    bool started_ = false;
};

// Marks its end when the routine's frame is destroyed.
struct FrameEnd {
    // Points at a flag of the test, which has to outlive the routine.
    bool* ended;
    ~FrameEnd() { *ended = true; }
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
    // No step has been taken: the part up to the first wait runs during the call itself.
    EXPECT_EQ(steps(), (std::vector<std::string>{"begin"}));
}

TEST_F(RoutineTest, ScaledWaitsStandStillWhileTimeIsStoppedAndRealWaitsGoOn) {
    runner->StartCoroutine(runner->Waits(0.5, 0.5));
    Time::SetTimeScale(0.0f);
    StepSeconds(2.0);
    // Two real seconds pass with scaled time stopped, and the routine is still in its scaled wait.
    EXPECT_EQ(steps().size(), 1u);
    Time::SetTimeScale(1.0f);
    StepSeconds(0.5);
    EXPECT_EQ(steps().back(), "scaled");
    Time::SetTimeScale(0.0f);
    StepSeconds(0.5);
    // Time is stopped again and the real wait of 0.5 s still ends.
    EXPECT_EQ(steps().back(), "real");
}

TEST_F(RoutineTest, ASecondsWaitEndsOnTheFrameItsTimeHasCome) {
    runner->StartCoroutine(runner->Waits(0.1, 0.0));
    // Frames last 1/60 s, so five of them make 0.083 s and the sixth reaches 0.1 s.
    Step(5);
    EXPECT_EQ(steps().size(), 1u);
    Step();
    // Still two entries and not three: the real wait of 0 s that follows does not end in the frame
    // it began in.
    EXPECT_EQ(steps().size(), 2u);
}

TEST_F(RoutineTest, AnAwaitedRoutineRunsInsideItsCallerAndResumesIt) {
    runner->StartCoroutine(runner->Parent());
    EXPECT_EQ(steps(), (std::vector<std::string>{"child"}));
    Step();
    // The child's end and the parent's next statement fall in the same frame; awaiting costs no
    // extra one.
    EXPECT_EQ(steps(), (std::vector<std::string>{"child", "child done", "parent done"}));
}

TEST_F(RoutineTest, StopByHandleAndEndWithTheObject) {
    RoutineHandle handle = runner->StartCoroutine(runner->Ticks());
    Step(2);
    runner->StopCoroutine(handle);
    Step(2);
    // One tick at the start and two from the steps; the two frames after the stop add none.
    EXPECT_EQ(steps().size(), 3u);

    runner->StartCoroutine(runner->Ticks());
    runner->gameObject().SetActive(false);
    runner->gameObject().SetActive(true);
    Step(2);
    // The fourth tick comes from starting the second routine. Deactivating the object ended it,
    // and activating it again does not bring it back.
    EXPECT_EQ(steps().size(), 4u);

    auto* other = GameObject::Create("Other")->AddComponent<Runner>();
    other->StartCoroutine(other->Ticks());
    Object::Destroy(&other->gameObject());
    Step(3);
    EXPECT_EQ(World::Current().scheduler().routineCount(), 0u);
}

// A behaviour made in the place a destroyed one left, before that one's routines are swept,
// keeps its routines apart: they run on, and end with it alone.
TEST_F(RoutineTest, RoutinesEndWithTheirOwnOwnerWhenAnotherTakesItsPlace) {
    // A second Runner on the same object, so it can be destroyed alone while the first one and its
    // routine live on.
    auto* doomed = runner->gameObject().AddComponent<Runner>();
    doomed->StartCoroutine(doomed->Ticks());
    runner->StartCoroutine(runner->Ticks());
    GameObject* heirObject = GameObject::Create("Heir");
    // Read while the component still exists, to be compared with the heir's slot.
    const uint32_t place = doomed->slot();
    Object::DestroyImmediate(doomed);
    auto* heir = heirObject->AddComponent<Runner>();
    // The test means something only if the slot was taken over, so it stops here otherwise.
    ASSERT_EQ(heir->slot(), place);
    heir->StartCoroutine(heir->Ticks());
    Step(2);
    EXPECT_EQ(heir->steps.size(), 3u);
    // The runner's and the heir's routines remain; the destroyed behaviour's routine is gone
    // though its slot is in use again.
    EXPECT_EQ(World::Current().scheduler().routineCount(), 2u);
    Object::Destroy(heirObject);
    Step(2);
    EXPECT_EQ(World::Current().scheduler().routineCount(), 1u);
    // One tick at the start and one for each of the four frames, untouched by either destruction.
    EXPECT_EQ(steps().size(), 5u);
}

TEST_F(RoutineTest, DisablingTheBehaviourKeepsItsRoutinesRunning) {
    runner->StartCoroutine(runner->Ticks());
    runner->SetEnabled(false);
    Step(2);
    EXPECT_EQ(steps().size(), 3u);
}

TEST_F(RoutineTest, AnInactiveObjectStartsNoRoutine) {
    runner->gameObject().SetActive(false);
    // The handle reads false, and no "tick" is recorded, so calling Ticks() alone does not run its
    // body.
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
    // One frame had passed before the start, so the wait ends within frame 2, the very next step.
    EXPECT_EQ(steps(), (std::vector<std::string>{"end of frame 2"}));
}

TEST_F(RoutineTest, EndOfFrameWaitsResumeInStartOrderOncePerFrameAndNeverAfterAStop) {
    Step();
    runner->StartCoroutine(runner->LateEndOfFrame("first"));
    const RoutineHandle second = runner->StartCoroutine(runner->EveryEndOfFrame("second"));
    const RoutineHandle third = runner->StartCoroutine(runner->EveryEndOfFrame("third"));
    Step();
    // "first" begins its end-of-frame wait last, in the middle of frame 2, yet resumes first
    // because it was started first. The endless ones wait again at once and are not resumed a
    // second time in the same frame.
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
    // The handle belongs to a routine that has already ended. Using it must not hit Ticks, even if
    // that took over the ended one's place.
    runner->StopCoroutine(ended);
    Step(2);
    EXPECT_EQ(std::count(steps().begin(), steps().end(), "tick"), 3);
}

TEST_F(RoutineTest, WaitsOfEveryKindEndingInOneFrameResumeInStartOrder) {
    Step();
    const uint64_t due = Time::frameCount() + 3;
    // Two and a half frames: not over after two frames and over after three, which is also when
    // the frame count reaches due. The half keeps rounding from moving the end to another frame.
    const double seconds = 2.5 / 60.0;
    runner->StartCoroutine(runner->After("until", Until([due] { return Time::frameCount() >= due; })));
    runner->StartCoroutine(runner->After("seconds", Seconds(seconds)));
    runner->StartCoroutine(runner->FramesUntil("frames", due));
    runner->StartCoroutine(runner->After("real seconds", RealSeconds(seconds)));
    runner->StartCoroutine(runner->After("seconds again", Seconds(seconds)));
    runner->StartCoroutine(runner->After("until again", Until([due] { return Time::frameCount() >= due; })));
    Step(2);
    EXPECT_TRUE(steps().empty());
    Step();
    // All six end in the same frame, and only the order of starting decides, not the kind of wait.
    EXPECT_EQ(steps(),
              (std::vector<std::string>{"until", "seconds", "frames", "real seconds", "seconds again", "until again"}));
}

TEST_F(RoutineTest, AConditionIsCheckedWhenThePassReachesItsRoutine) {
    bool open = false;
    // The lambda is kept in a variable because its captures live in the lambda object and not in
    // the coroutine frame, so it has to outlast the routine.
    auto opens = [&]() -> Routine {
        co_await NextFrame();
        open = true;
        runner->steps.emplace_back("opener");
    };
    runner->StartCoroutine(runner->After("started before", Until([&] { return open; })));
    runner->StartCoroutine(opens());
    runner->StartCoroutine(runner->After("started after", Until([&] { return open; })));
    Step();
    // The pass goes in start order: the first routine checks while open is still false, the opener
    // sets it, and the third sees it in the same frame. The first gets its turn a frame later.
    EXPECT_EQ(steps(), (std::vector<std::string>{"opener", "started after"}));
    Step();
    EXPECT_EQ(steps(), (std::vector<std::string>{"opener", "started after", "started before"}));
}

TEST_F(RoutineTest, ARoutineStartedDuringAPassRunsAfterTheOlderOnesFromTheNextPassOn) {
    runner->StartCoroutine(runner->StartsAnother());
    runner->StartCoroutine(runner->EveryFrame("older"));
    Step();
    EXPECT_EQ(steps(), (std::vector<std::string>{"starter", "older"}));
    steps().clear();
    Step(2);
    // In both later passes the newcomer comes after "older", though the routine that started it
    // runs first.
    EXPECT_EQ(steps(), (std::vector<std::string>{"starter", "older", "started", "starter", "older", "started"}));
}

TEST_F(RoutineTest, AWaitBegunInAnUpdateEndsInALaterFrameExceptTheEndOfFrame) {
    auto* starter = GameObject::Create("Starter")->AddComponent<UpdateStarter>();
    Step();
    const std::string frame = std::to_string(Time::frameCount());
    // The routines were started in Update, ahead of this frame's pass, but neither the next-frame
    // wait nor the zero waits may end in that pass.
    EXPECT_EQ(starter->steps, (std::vector<std::string>{"end of frame " + frame}));
    Step();
    // The stamps still show the starting frame; the three waits end one frame later, in the order
    // they were started.
    EXPECT_EQ(starter->steps, (std::vector<std::string>{"end of frame " + frame, "next frame " + frame,
                                                        "no seconds " + frame, "no real seconds " + frame}));
}

TEST_F(RoutineTest, AStoppedRoutineEndsAtOnceWhateverItWaitsForAndTheOthersKeepTheirTimes) {
    bool ended[4] = {};
    auto holds = [&](bool& flag, auto wait) -> Routine {
        // Lives in the coroutine frame, so its destructor sets the flag when the frame is
        // destroyed, even if the routine never gets past its wait.
        FrameEnd end{&flag};
        co_await wait;
        runner->steps.emplace_back("not stopped");
    };
    const RoutineHandle stopped[] = {
        runner->StartCoroutine(holds(ended[0], Seconds(100.0))),
        runner->StartCoroutine(holds(ended[1], RealSeconds(0.05))),
        runner->StartCoroutine(holds(ended[2], Until([] { return false; }))),
        runner->StartCoroutine(holds(ended[3], EndOfFrame())),
    };
    runner->StartCoroutine(runner->After("0.2", Seconds(0.2)));
    runner->StartCoroutine(runner->After("0.1", Seconds(0.1)));
    runner->StartCoroutine(runner->After("real 0.15", RealSeconds(0.15)));
    for (const RoutineHandle& handle : stopped) runner->StopCoroutine(handle);
    Step();
    for (bool end : ended) EXPECT_TRUE(end);
    // Only the three routines started after the stopped ones are left.
    EXPECT_EQ(World::Current().scheduler().routineCount(), 3u);
    StepSeconds(0.25);
    // Here the due times differ, so they set the order, although the 0.2 s wait was started first.
    // A surviving 0.05 s wait would have added "not stopped".
    EXPECT_EQ(steps(), (std::vector<std::string>{"0.1", "real 0.15", "0.2"}));
}

TEST_F(RoutineTest, RoutinesAwaitedTwoDeepWaitOnEveryClockAndAThrowDeepDownEndsTheWholeRoutine) {
    struct Case {
        bool fails;
        std::vector<std::string> steps;
    };
    // The case without a throw goes first, so the log has no "deep" line yet when its absence is
    // checked.
    for (const Case& c : {Case{false, {"innermost", "middle", "outer"}}, Case{true, {"innermost"}}}) {
        SCOPED_TRACE(c.fails ? "fails" : "ends");
        steps().clear();
        runner->StartCoroutine(runner->Outer(c.fails));
        // These twelve frames are enough for the two waits of three frames and the short ones
        // after them.
        StepSeconds(0.2);
        // In the failing case neither "middle" nor "outer" appears: the exception passes through
        // both awaiting routines, and they do not resume.
        EXPECT_EQ(steps(), c.steps);
        EXPECT_EQ(Logged("std::runtime_error in a routine of 'Runner': deep"), c.fails);
        EXPECT_EQ(World::Current().scheduler().routineCount(), 0u);
    }
}

TEST_F(RoutineTest, UntilChecksOnceAFrame) {
    bool open = false;
    auto waiter = [&]() -> Routine {
        co_await Until([&] { return open; });
        runner->steps.emplace_back("opened");
    };
    runner->StartCoroutine(waiter());
    Step(3);
    EXPECT_TRUE(steps().empty());
    open = true;
    Step();
    EXPECT_EQ(steps(), (std::vector<std::string>{"opened"}));
}

TEST_F(RoutineTest, DelayedCallsByNameOnScaledTime) {
    auto* r = GameObject::Create("R")->AddComponent<Recorder>();
    Step();
    Recorder::Journal().clear();
    r->Invoke("Ping", 0.5f);
    EXPECT_TRUE(r->IsInvoking("Ping"));
    Time::SetTimeScale(0.0f);
    // A second with scaled time stopped must not use up any of the 0.5 s delay.
    StepSeconds(1.0);
    Time::SetTimeScale(1.0f);
    // Scaled time now stands 0.45 s after the call, just short of the delay; the next 0.1 s passes
    // it.
    StepSeconds(0.45);
    // Counts over the whole journal, so from here on an unchanged 1 means that no further call
    // came through.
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
    // Destroying the object drops the call still pending on it.
    Object::Destroy(&r->gameObject());
    StepSeconds(0.5);
    EXPECT_EQ(pings(), 1);
}

}  // namespace
}  // namespace engine::testing
