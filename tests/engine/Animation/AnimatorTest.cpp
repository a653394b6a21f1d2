/*
 * Runs animators frame by frame on controllers loaded from the test assets and checks what they
 * leave behind: the current state and its clock, the values that curves write into objects and a
 * Lamp, the Lamp journal that events fill, and the captured log. A typical test makes an object
 * with Make, sets parameters or calls Play, advances with Step or StepSeconds, then compares. A
 * frame counts as 1/60 s, so frame counts translate directly into state time. Parameters act at
 * the next step, while Play shows in the state info at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Animation/Animator.h"
#include "Core/Asset.h"
#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Core/Types.h"
#include "EngineTest.h"
#include "Lamp.h"
#include "Time/Time.h"

namespace engine::testing {
namespace {

// Allowance for clocks and values added up over many frames; values a curve holds at its end are
// compared exactly instead.
constexpr float kNear = 1e-4f;

// Activates its target from its Update, in the middle of a frame.
class Switcher : public Behaviour {
public:
    // May stay unset, in which case Update does nothing.
    Ref<GameObject> target;
    void Update() override {
        if (target) target->SetActive(true);
    }
};

// Makes animated objects when an animation event calls it, in the middle of the animation pass.
class Spawner : public Behaviour {
public:
    // Static, so it outlives a test: clear it before use, and don't follow its pointers once their
    // objects are gone.
    static inline std::vector<Animator*> made;
    void Whisper() {
        for (int i = 0; i < 8; ++i) {
            auto* animator = GameObject::Create("Spawned")->AddComponent<Animator>();
            animator->controller = Assets::Load<AnimatorController>("Machine");
            made.push_back(animator);
        }
    }
    // Registers the method under the name that an animation event uses to find it; an event whose
    // name nothing takes is merely logged.
    static void Describe(TypeBuilder<Spawner>& t) { t.Method("Whisper", &Spawner::Whisper); }
};
ENGINE_REGISTER_TYPE(Spawner, Behaviour);

class AnimatorTest : public EngineTest {
protected:
    void SetUp() override { BootWith(TestAssets() + "/Animation", TempDir("data")); }

    // The object carries one Lamp beside the Animator, as the target of curves and the receiver of
    // events. The controller is assigned after the component exists, so the animator starts out
    // without one.
    static Animator* Make(const std::string& controllerName, const std::string& objectName = "Thing") {
        GameObject* object = GameObject::Create(objectName);
        object->AddComponent<Lamp>();
        auto* animator = object->AddComponent<Animator>();
        animator->controller = Assets::Load<AnimatorController>(controllerName);
        return animator;
    }
    static bool In(const Animator& animator, const std::string& state, int layer = 0) {
        return animator.GetCurrentStateInfo(layer).IsName(state);
    }
    // Counts lines, not occurrences. Tests compare it with 1 to show that a message repeated by
    // many frames or calls is logged a single time.
    static int LinesContaining(const std::string& text) {
        const auto& lines = Debug::Captured();
        return int(std::count_if(lines.begin(), lines.end(),
                                 [&](const LogLine& l) { return l.text.find(text) != std::string::npos; }));
    }
};

TEST_F(AnimatorTest, TransitionsFollowBoolFloatAndIntConditions) {
    struct Case {
        const char* what;
        std::function<void(Animator&)> set;
        const char* expected;
    };
    // A Speed of 2 stays in "Idle" while 3 leaves it, so "greater" excludes the threshold itself.
    // Likewise Step 3 shows that "equals" is not "at least".
    const Case cases[] = {
        {"nothing set", [](Animator&) {}, "Idle"},
        {"bool equals true", [](Animator& a) { a.SetBool("Lit", true); }, "Lit"},
        {"bool set by its id", [](Animator& a) { a.SetBool(Animator::StringToHash("Lit"), true); }, "Lit"},
        {"float greater", [](Animator& a) { a.SetFloat("Speed", 3.0f); }, "Fast"},
        {"float at the threshold", [](Animator& a) { a.SetFloat("Speed", 2.0f); }, "Idle"},
        {"int equals", [](Animator& a) { a.SetInteger("Step", 2); }, "Second"},
        {"int differs", [](Animator& a) { a.SetInteger("Step", 3); }, "Idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new animator for each case starts from the default parameters, so no value carries
        // over from the case before.
        Animator* animator = Make("Machine");
        c.set(*animator);
        Step(2);
        EXPECT_TRUE(In(*animator, c.expected));
    }

    Animator* animator = Make("Machine");
    // Nothing has set Speed yet, so 0.5 is the default from the controller. The steps below then
    // check the ways back: clearing Lit, and dropping Speed from 5 to 0.5, both return to "Idle".
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
    animator->SetBool("Lit", true);
    Step();
    animator->SetBool("Lit", false);
    Step();
    EXPECT_TRUE(In(*animator, "Idle"));
    animator->SetFloat("Speed", 5.0f);
    Step();
    animator->SetFloat("Speed", 0.5f);
    Step();
    EXPECT_TRUE(In(*animator, "Idle"));
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionThatUsesIt) {
    Animator* animator = Make("Machine");
    animator->SetTrigger("Kick");
    Step();
    EXPECT_TRUE(In(*animator, "Kicked"));
    // GetBool also reads a trigger, and false here shows that taking the transition used it up.
    EXPECT_FALSE(animator->GetBool("Kick"));
    StepSeconds(1.0);
    EXPECT_TRUE(In(*animator, "Idle"));

    // Set while its transition cannot be taken, it waits for the next chance, and is used once.
    animator->SetTrigger("Kick");
    Step();
    animator->SetTrigger("Kick");
    // "Kicked" lasts 0.5 s. Within 0.6 s it ends, passes through "Idle" and is entered again by
    // the waiting trigger. After another 0.6 s the second run is over too; a trigger that was not
    // used up would have started a third.
    StepSeconds(0.6);
    EXPECT_TRUE(In(*animator, "Kicked"));
    StepSeconds(0.6);
    EXPECT_TRUE(In(*animator, "Idle"));

    animator->SetTrigger("Kick");
    // Withdrawn before a frame has run, so no transition ever sees it.
    animator->ResetTrigger("Kick");
    Step();
    EXPECT_TRUE(In(*animator, "Idle"));
}

TEST_F(AnimatorTest, AnExitTimeWaitsForTheStateToReachIt) {
    Animator* animator = Make("Machine");
    animator->Play("Kicked");
    // At 0.5 s the state is 30 frames long: 27 frames reach a normalised time of 0.9, still
    // inside, and 6 more reach 1.1, past the exit.
    Step(27);
    EXPECT_TRUE(In(*animator, "Kicked"));
    Step(6);
    EXPECT_TRUE(In(*animator, "Idle"));

    // A looping state passes an exit time below 1 once per loop: a condition that comes true
    // after the pass waits for the next one.
    animator->Play("Spin");
    StepSeconds(0.7);
    // The condition comes true at 0.7 s, after this loop's pass. At 1.2 s the state must still
    // hold, and by 1.6 s the next pass has let it go.
    animator->SetInteger("Step", 7);
    StepSeconds(0.5);
    EXPECT_TRUE(In(*animator, "Spin"));
    StepSeconds(0.4);
    EXPECT_TRUE(In(*animator, "Idle"));
}

TEST_F(AnimatorTest, PlayJumpsToAStateByNameAtANormalisedTime) {
    Animator* animator = Make("Machine");
    // Layer -1 searches the layers for the name. The state info is read without a step in between,
    // so Play has to take effect immediately.
    animator->Play("Kicked", -1, 0.5f);
    AnimatorStateInfo info = animator->GetCurrentStateInfo(0);
    EXPECT_TRUE(info.IsName("Kicked"));
    EXPECT_TRUE(info.IsName("Base Layer.Kicked"));
    EXPECT_FALSE(info.IsName("Overlay.Kicked"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    Step(6);
    // Six frames are 0.1 s, a fifth of the 0.5 s state, which moves the clock from 0.5 to 0.7.
    EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 0.7f, kNear);

    // "Flash" is found in layer 1, and layer 0 keeps its own state undisturbed.
    animator->Play("Flash");
    EXPECT_TRUE(In(*animator, "Flash", 1));
    EXPECT_TRUE(In(*animator, "Kicked", 0));

    // With a layer given there is no search elsewhere: "Flash" is missing from layer 0, so the
    // call is logged and the current state stays, as it does for an unknown name.
    animator->Play("Flash", 0);
    animator->Play("Nothing");
    EXPECT_TRUE(In(*animator, "Kicked", 0));
    EXPECT_TRUE(Logged("has no state \"Flash\" in layer 0"));
    EXPECT_TRUE(Logged("has no state \"Nothing\""));
}

TEST_F(AnimatorTest, PlaybackSpeedAndTheTimeScaleDriveTheStateClock) {
    struct Case {
        float speed;
        float timeScale;
        float expected;  // after half a second: a state of 2 s at its own speed 0.5
    };
    // Progress is 0.5 s × playback speed × time scale × 0.5 / 2 s. With both at 1 that gives
    // 0.125, and with a time scale of 0.5 it gives 0.0625. A negative speed holds the clock at 0
    // instead of running it below the start.
    for (const Case& c :
         {Case{1, 1, 0.125f}, Case{2, 1, 0.25f}, Case{-1, 1, 0}, Case{1, 0.5f, 0.0625f}, Case{1, 0, 0}}) {
        SCOPED_TRACE(::testing::Message() << "speed " << c.speed << ", time scale " << c.timeScale);
        Animator* animator = Make("Machine");
        animator->Play("Slow");
        animator->speed = c.speed;
        Time::SetTimeScale(c.timeScale);
        Step(30);
        EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, c.expected, kNear);
    }
}

TEST_F(AnimatorTest, AnEventCallsItsMethodOncePerPassThroughItsTime) {
    Animator* sleeper = Make("Bed", "Bed");
    // With a second Lamp on the object, an event has two receivers, so each one adds two journal
    // entries.
    sleeper->gameObject().AddComponent<Lamp>();
    sleeper->Play("Sleep");
    // The first event lies about half a second in: nothing is called by frame 29, and both lamps
    // have been called by frame 31.
    Step(29);
    EXPECT_TRUE(Lamp::Journal().empty());
    Step(2);
    EXPECT_EQ(Lamp::Journal(), (std::vector<std::string>{"Bed.Flash", "Bed.Flash"}));
    StepSeconds(1.5);
    EXPECT_EQ(Lamp::Journal().size(), 4u);
    EXPECT_EQ(Lamp::Journal().back(), "Bed.Say:asleep");

    // One long frame passes both events of the state, in their order, and every loop of another.
    Lamp::Journal().clear();
    Animator* skipper = Make("Bed", "Skip");
    skipper->Play("Sleep");
    Animator* breather = Make("Bed", "Breath");
    breather->Play("Breathe", -1, 0.5f);
    // One frame now covers 1 s. "Breathe" passes its event four times in that span, and each pass
    // makes a call of its own instead of being merged into one.
    Time::SetTimeScale(60.0f);
    Step();
    EXPECT_EQ(Lamp::Journal(), (std::vector<std::string>{"Skip.Flash", "Skip.Say:asleep", "Breath.Dim:2",
                                                         "Breath.Dim:2", "Breath.Dim:2", "Breath.Dim:2"}));
    Lamp::Journal().clear();
    // The four new entries match the looping "Breathe" alone; "Sleep" must not repeat events it
    // has already passed.
    Step();
    EXPECT_EQ(Lamp::Journal().size(), 4u);

    Make("Bed", "Mumbler")->Play("Mumble");
    Step();
    EXPECT_EQ(LinesContaining("Animation event \"Whisper\" with nothing on \"Mumbler\": no behaviour there takes it"),
              1);
}

TEST_F(AnimatorTest, CurvesDriveActiveFlagsTransformsAndDescribedFields) {
    Animator* animator = Make("Panel", "Panel");
    GameObject* glow = GameObject::Create("Glow", &animator->transform());
    const Lamp& lamp = *animator->GetComponent<Lamp>();
    animator->Play("Show");

    // A quarter of a second into curves that run for 1 s: level is 0.25, height 0.5 of 2, and the
    // angle 22.5 of 90 degrees.
    Step(15);
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_NEAR(lamp.level, 0.25f, kNear);
    EXPECT_FALSE(lamp.lit);
    EXPECT_NEAR(animator->transform().localPosition().y, 0.5f, kNear);
    EXPECT_NEAR(glow->transform().localEulerAngles().y, 22.5f, 1e-2f);

    // Flags switch at a key instead of blending: at 0.6 s the glow is on while lit is still false,
    // and lit turns true later on.
    StepSeconds(0.35);
    EXPECT_TRUE(glow->activeSelf());
    EXPECT_NEAR(lamp.level, 0.6f, kNear);
    EXPECT_FALSE(lamp.lit);

    // At 1.2 s the clock is past the last key, so the final values hold exactly.
    StepSeconds(0.6);
    EXPECT_EQ(lamp.level, 1.0f);
    EXPECT_TRUE(lamp.lit);
    EXPECT_EQ(animator->transform().localPosition(), Vector3(0, 2, 0));
    EXPECT_NEAR(glow->transform().localEulerAngles().y, 90.0f, 1e-2f);
}

// A state that has ended holds its last pose, and puts it back over whatever moved its targets.
TEST_F(AnimatorTest, AHeldPoseIsWrittenAgainOverWhatElseChanged) {
    Animator* animator = Make("Panel", "Panel");
    GameObject* glow = GameObject::Create("Glow", &animator->transform());
    Lamp& lamp = *animator->GetComponent<Lamp>();
    animator->Play("Show");
    // Well past the 1 s of curves, so the changes below meet a held pose and not a moving one.
    StepSeconds(1.5);
    animator->transform().SetLocalPosition({5.0f, 5.0f, 5.0f});
    glow->transform().SetLocalEulerAngles({0.0f, 10.0f, 0.0f});
    glow->SetActive(false);
    lamp.level = 0.0f;
    Step();
    EXPECT_EQ(animator->transform().localPosition(), Vector3(0, 2, 0));
    EXPECT_NEAR(glow->transform().localEulerAngles().y, 90.0f, 1e-2f);
    EXPECT_TRUE(glow->activeSelf());
    EXPECT_EQ(lamp.level, 1.0f);
    // Moving the animated object's parent leaves the local values the curves drive in place.
    GameObject* stand = GameObject::Create("Stand");
    // Passing false keeps the local values, so the height of 2 ends up on top of the stand's 3,
    // giving a world height of 5.
    animator->transform().SetParent(&stand->transform(), false);
    stand->transform().SetPosition({0.0f, 3.0f, 0.0f});
    Step();
    EXPECT_EQ(animator->transform().localPosition(), Vector3(0, 2, 0));
    EXPECT_NEAR(animator->transform().position().y, 5.0f, kNear);
}

// A state of one pose that waits on nothing but its parameters still keeps its clock, puts its
// pose back over what else changed, drives a component that replaced the one it drove, and
// leaves as soon as a parameter changes.
TEST_F(AnimatorTest, AStillStateKeepsItsClockAndItsPoseUntilAParameterChanges) {
    Animator* animator = Make("Panel", "Panel");
    GameObject* glow = GameObject::Create("Glow", &animator->transform());
    animator->Play("Held");
    Step(30);
    EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 0.5f, kNear);
    EXPECT_TRUE(glow->activeSelf());
    EXPECT_NEAR(glow->transform().localEulerAngles().y, 45.0f, 1e-2f);

    glow->SetActive(false);
    glow->transform().SetLocalEulerAngles({0.0f, 10.0f, 0.0f});
    animator->GetComponent<Lamp>()->level = 0.0f;
    Step();
    EXPECT_TRUE(glow->activeSelf());
    EXPECT_NEAR(glow->transform().localEulerAngles().y, 45.0f, 1e-2f);
    EXPECT_EQ(animator->GetComponent<Lamp>()->level, 0.5f);

    // A frame passes with no Lamp at all before the new one is added, so the curve has to cope
    // with a missing component and then find the replacement.
    Object::Destroy(animator->GetComponent<Lamp>());
    Step();
    Lamp* replacement = animator->gameObject().AddComponent<Lamp>();
    Step();
    EXPECT_EQ(replacement->level, 0.5f);

    // One frame is enough for the full level of 1, since this change of state does not fade in.
    animator->SetBool("Bright", true);
    Step();
    EXPECT_TRUE(In(*animator, "Bright"));
    EXPECT_EQ(replacement->level, 1.0f);
}

// A resting pose of active flags and places is not written again while nothing changes, so each
// way its targets can change must bring it back: a switch, a move, a target destroyed and made
// anew, one moved in under it.
TEST_F(AnimatorTest, ARestingPoseOfFlagsAndPlacesComesBackOverEveryChangeToItsTargets) {
    Animator* animator = Make("Flag", "Prompt");
    GameObject* label = GameObject::Create("Label", &animator->transform());
    // A few frames let the default state settle into its resting pose before anything disturbs it.
    Step(5);
    const auto posed = [](const GameObject* target) {
        return !target->activeSelf() && target->transform().localPosition() == Vector3(0, 1, 0);
    };
    EXPECT_TRUE(posed(label));

    label->SetActive(true);
    Step();
    EXPECT_TRUE(posed(label));
    label->transform().SetLocalPosition({3.0f, 0.0f, 0.0f});
    Step();
    EXPECT_TRUE(posed(label));

    Object::Destroy(label);
    Step();
    // The old pointer is dead after the destroy, and the pose has to find the new object by its
    // name.
    label = GameObject::Create("Label", &animator->transform());
    Step();
    EXPECT_TRUE(posed(label)) << "a target made anew";
    Object::Destroy(label);
    Step();
    // Created outside the animator and stepped once there, so that the later move is the single
    // change that can bring it into the pose.
    label = GameObject::Create("Label");
    Step();
    label->transform().SetParent(&animator->transform(), false);
    Step();
    EXPECT_TRUE(posed(label)) << "a target moved in under it";

    // Being at rest must not hide a parameter change: the next frame leaves the pose and switches
    // the label on.
    animator->SetBool("FadeIn", true);
    Step();
    EXPECT_TRUE(label->activeSelf());
}

TEST_F(AnimatorTest, AnAnimatorMadeDuringThePassRunsFromTheNextPass) {
    // The list is static and may still hold pointers from an earlier run.
    Spawner::made.clear();
    Animator* mumbler = Make("Bed", "Mumbler");
    mumbler->gameObject().AddComponent<Spawner>();
    mumbler->Play("Mumble");
    Step();
    // Fatal on failure, because the loops below would pass on an empty list without checking
    // anything.
    ASSERT_EQ(Spawner::made.size(), 8u);
    // The event ran inside this frame's pass, yet the new clocks still stand at 0; they move for
    // the first time in the next frame.
    for (const Animator* made : Spawner::made) EXPECT_EQ(made->GetCurrentStateInfo(0).normalizedTime, 0.0f);
    Step();
    for (const Animator* made : Spawner::made) EXPECT_GT(made->GetCurrentStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, ACurveThatFindsNoTargetIsReportedOnceAndSkipped) {
    Animator* animator = Make("Panel", "Panel");
    animator->Play("Broken");
    // Ten frames try the same two curves, so a count of 1 shows that a report is not repeated. The
    // untouched count field shows that the curve wrote nothing.
    Step(10);
    EXPECT_EQ(animator->GetComponent<Lamp>()->count, 0);
    EXPECT_EQ(LinesContaining("Lamp.count is not a float field; its curve is skipped"), 1);
    EXPECT_EQ(LinesContaining("no object at \"Nowhere\" below \"Panel\"; its curve is skipped"), 1);
}

TEST_F(AnimatorTest, ACrossFadeBlendsFromTheCurrentStateIntoTheNext) {
    Animator* animator = Make("Panel");
    const Lamp& lamp = *animator->GetComponent<Lamp>();
    animator->SetBool("Bright", true);
    Step();
    EXPECT_TRUE(animator->IsInTransition(0));
    // The step before this one starts the fade. Fifteen frames later the level is halfway, 0.5,
    // and the current state is still the one being left. Sixteen more frames go past the end of
    // the fade, and only then does "Bright" become current.
    Step(15);
    EXPECT_TRUE(In(*animator, "Dark"));
    EXPECT_NEAR(lamp.level, 0.5f, kNear);
    Step(16);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(In(*animator, "Bright"));
    EXPECT_EQ(lamp.level, 1.0f);
}

TEST_F(AnimatorTest, AnInactiveAnimatorHoldsAndRunsInTheFrameItsObjectIsActivated) {
    Animator* animator = Make("Panel");
    animator->gameObject().SetActive(false);
    // Play is accepted on an inactive object, but its clock waits at 0 and no curve writes.
    animator->Play("Show");
    Step(30);
    EXPECT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.0f);
    EXPECT_EQ(animator->GetComponent<Lamp>()->level, 0.0f);

    // The object is activated from an Update, and the level has already moved by one frame, 1/60,
    // so the animation pass comes after the updates of the same frame.
    GameObject::Create("Switch")->AddComponent<Switcher>()->target = &animator->gameObject();
    Step();
    EXPECT_NEAR(animator->GetComponent<Lamp>()->level, 1.0f / 60.0f, kNear);
}

TEST_F(AnimatorTest, WithoutAControllerOrAParameterTheCallsAreReportedOnce) {
    GameObject* object = GameObject::Create("Bare");
    auto* bare = object->AddComponent<Animator>();
    bare->SetBool("FadeIn", true);
    bare->Play("Fade");
    EXPECT_FALSE(bare->GetBool("FadeIn"));
    // Three calls, SetBool, Play and GetBool, share this one report.
    EXPECT_EQ(LinesContaining("Animator on \"Bare\" has no controller"), 1);

    Animator* animator = Make("Machine", "Prompt");
    // A name and an id are reported separately, once each, since a call by id can give just the
    // number in its message.
    for (int i = 0; i < 3; ++i) animator->SetBool("FadeIn", true);
    for (int i = 0; i < 3; ++i) animator->SetBool(Animator::StringToHash("FadeIn"), true);
    // The type counts as well as the name: "Lit" is a bool, so setting it as a float is reported
    // as a missing parameter and leaves the bool false.
    animator->SetFloat("Lit", 1.0f);
    EXPECT_EQ(LinesContaining("controller \"Machine\" has no bool parameter \"FadeIn\""), 1);
    EXPECT_EQ(LinesContaining("has no bool parameter with the id " + std::to_string(Animator::StringToHash("FadeIn"))),
              1);
    EXPECT_TRUE(Logged("has no float parameter \"Lit\""));
    EXPECT_FALSE(animator->GetBool("Lit"));
}

}  // namespace
}  // namespace engine::testing
