/*
 * Drives a small conversation through simulated frames, key presses and guest movement, and checks
 * prompt, subtitles, saved record and the static movement flags. TestTalk supplies the steps and
 * records which ends ran; the base class decides when to call it. The usual path is: enter the
 * volume, face the host, E plays the current step's segment, Space moves through its lines, and
 * the end advances the step and saves it. Before this comes a restore, about 0.1 s after the
 * start, that replays the ends of earlier steps; until then neither E nor a step change takes
 * lasting effect.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ConversationFixture.h"
#include "Core/Log.h"
#include "Scripts/Player/CharacterControler.h"
#include "Time/Time.h"

namespace game {
namespace {

using engine::KeyCode;

// A conversation of three steps: each end is recorded with the step it acted on; the first two
// ends advance the step, the last one keeps it.
class TestTalk : public ConverationHandler {
public:
    std::vector<Segment> steps;
    std::vector<int> ends;
    std::vector<int> replayed;
    int completions = 0;
    bool restores = true;
    int throwsAtStep = -1;

    using ConverationHandler::isFacingBromm;
    using ConverationHandler::isSpamCooldown;
    using ConverationHandler::PlayStandaloneSegment;
    using ConverationHandler::segmentIndex;
    using ConverationHandler::SetSegmentIndex;
    using ConverationHandler::values;
    using ConverationHandler::waitingForInput;

protected:
    void OnPrefsReady() override {
        if (!restores) return;
        // The first callback collects the index of each step the restore visits, including the one
        // it stops at; the second counts a finished restore. For saved step 2, replayed becomes 0,
        // 1, 2 while ends holds just 0 and 1. With no record, neither is called.
        LoadConversation([this](int i) { replayed.push_back(i); }, [this] { ++completions; });
    }
    void HandleSegments() override { PlaySegment(steps.at(size_t(segmentIndex))); }
    void OnSegmentFinished() override {
        // The throw comes before the push and the advance, so a broken end leaves no entry in ends
        // and the step where it was.
        if (segmentIndex == throwsAtStep) throw std::runtime_error("a broken end");
        ends.push_back(segmentIndex);
        if (segmentIndex < 2) SetSegmentIndex(segmentIndex + 1);
    }
    // The highest valid step index, not a count: three steps, 0 to 2. A saved step above it is
    // brought down to 2.
    int LastStep() const override { return 2; }
};

class ConversationTest : public ConversationFixture {
protected:
    void SetUp() override {
        ConversationFixture::SetUp();
        talk = MakeConversation<TestTalk>(7);
        talk->steps = {MakeSegment({{true, "Welcome."}, {false, "Thanks."}}), MakeSegment({{true, "Upstairs."}}),
                       MakeSegment({{false, "Again?"}})};
        // The steps are set before the first frame; the 0.15 s then outlast the 0.1 s wait, so a
        // test body begins with the restore done.
        Step();
        StepSeconds(0.15);
    }
    // Long enough for the next Space to count; one pressed straight after a line appears is
    // ignored.
    void Cooldown() { StepSeconds(0.25); }

    TestTalk* talk = nullptr;
};

TEST(SegmentTest, TheCursorReadsEachLineOnceThenEndsAndRewinds) {
    Segment s = MakeSegment({{true, "one"}, {false, "two"}});
    std::optional<Line> line;
    ASSERT_TRUE(s.GetLine(line));
    EXPECT_EQ(line->line, "one");
    EXPECT_TRUE(line->isBromm);
    ASSERT_TRUE(s.GetLine(line));
    EXPECT_EQ(line->line, "two");
    EXPECT_FALSE(s.GetLine(line));
    EXPECT_FALSE(line.has_value());
    EXPECT_FALSE(s.GetLine(line)) << "the cursor keeps moving past the end";
    s.ResetLines();
    ASSERT_TRUE(s.GetLine(line));
    EXPECT_EQ(line->line, "one");
    Segment empty;
    EXPECT_FALSE(empty.GetLine(line));
}

TEST_F(ConversationTest, ThePromptShowsOnlyInsideTheVolumeWhileFacingAboveTheThreshold) {
    // The threshold lies between the dots 0.84 and 0.86, and both conditions are needed: a perfect
    // dot of 1 outside the volume shows nothing.
    const struct {
        const char* what;
        bool inside;
        float dot;
        bool facing;
    } cases[] = {
        {"inside, facing", true, 1.0f, true},
        {"inside, just above the threshold", true, 0.86f, true},
        {"inside, just below the threshold", true, 0.84f, false},
        {"inside, looking away", true, -1.0f, false},
        {"outside, facing", false, 1.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CharacterControler::NormalWalking = false;
        Leave();
        if (c.inside) Enter();
        FaceWithDot(c.dot);
        Step();
        EXPECT_EQ(PromptShown(), c.facing);
        EXPECT_EQ(talk->isFacingBromm, c.facing);
        if (c.inside) {
            EXPECT_EQ(CharacterControler::CanS, !c.facing);
        }
        if (c.facing) {
            EXPECT_TRUE(CharacterControler::NormalWalking);
        }
    }
}

TEST_F(ConversationTest, AGuestStandingOnTheHostsPointFacesNothing) {
    Enter();
    // The camera sits exactly on the point it should face, so the direction between them has no
    // length and must count as not facing.
    camera->transform().SetPosition(HostPoint());
    Step(2);
    EXPECT_FALSE(PromptShown());
    EXPECT_FALSE(talk->isFacingBromm);
}

TEST_F(ConversationTest, ESpaceAndTheEndPlayASegmentLineByLineAndSaveTheNextStep) {
    Enter();
    Face();
    ASSERT_TRUE(PromptShown());
    Tap(KeyCode::E);
    EXPECT_FALSE(PromptShown());
    EXPECT_TRUE(CharacterControler::StopW);
    EXPECT_TRUE(talk->waitingForInput);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(hostText->text, "Welcome.");
    // Both text fields hold the line; the speaker is told apart only by which field's object is
    // active, so the host's turn leaves the same text in the hidden player field.
    EXPECT_EQ(playerText->text, "Welcome.");
    EXPECT_TRUE(hostText->gameObject().activeSelf());
    EXPECT_FALSE(playerText->gameObject().activeSelf());

    Tap(KeyCode::Space);
    EXPECT_EQ(hostText->text, "Welcome.") << "a Space inside the cool-down is ignored";
    Cooldown();
    EXPECT_EQ(hostText->text, "Welcome.") << "and not queued";
    Tap(KeyCode::Space);
    EXPECT_EQ(playerText->text, "Thanks.");
    EXPECT_TRUE(playerText->gameObject().activeSelf());
    EXPECT_FALSE(hostText->gameObject().activeSelf());
    Cooldown();
    Tap(KeyCode::E);
    EXPECT_EQ(playerText->text, "Thanks.") << "E does not start another segment while one plays";

    Tap(KeyCode::Space);
    EXPECT_TRUE(Logged("SegmentFinished !"));
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(CharacterControler::StopW);
    EXPECT_FALSE(talk->waitingForInput);
    EXPECT_EQ(talk->ends, std::vector<int>{0});
    ASSERT_TRUE(Saved(7));
    // The end moved the step from 0 to 1, and SetSegmentIndex wrote that to the record under key
    // 7.
    EXPECT_EQ(Saved(7)->segmentIndex, 1);

    EXPECT_FALSE(PromptShown()) << "still facing: the prompt waits for a new turn towards the host";
    Tap(KeyCode::E);
    EXPECT_EQ(hostText->text, "Upstairs.") << "yet E starts the next segment at once, beginning with its first line";
}

TEST_F(ConversationTest, AStandaloneSegmentPlaysWithoutEAndWithoutStoppingTheGuest) {
    talk->PlayStandaloneSegment(MakeSegment({{true, "Psst."}}));
    EXPECT_EQ(hostText->text, "Psst.");
    EXPECT_TRUE(talk->waitingForInput);
    EXPECT_FALSE(CharacterControler::StopW);
    Cooldown();
    Leave();
    Tap(KeyCode::Space);
    EXPECT_FALSE(panel->activeSelf());
    // The standalone segment is not one of the steps, yet its end goes through OnSegmentFinished
    // and so moves the step from 0 to 1 like a normal end.
    EXPECT_EQ(talk->ends, std::vector<int>{0}) << "the end acts on the current step";
}

TEST_F(ConversationTest, TheCooldownStandsStillWhileTheGameIsPaused) {
    Enter();
    Face();
    Tap(KeyCode::E);
    engine::Time::SetTimeScale(0.0f);
    // A second of frames passes but no game time, so the cool-down, which 0.25 s would normally
    // clear, does not run out. The restore, in contrast, runs on real time.
    StepSeconds(1.0);
    EXPECT_TRUE(talk->isSpamCooldown);
    Tap(KeyCode::Space);
    EXPECT_EQ(hostText->text, "Welcome.");
    engine::Time::SetTimeScale(1.0f);
    Cooldown();
    Tap(KeyCode::Space);
    EXPECT_EQ(playerText->text, "Thanks.");
}

TEST_F(ConversationTest, ASegmentGoesOnOutsideTheVolumeAndLookingBackShowsThePromptWithoutStartingAnother) {
    Enter();
    Face();
    Tap(KeyCode::E);
    LookAway();
    Face();
    EXPECT_TRUE(PromptShown()) << "turning back towards the host shows the prompt again";
    Cooldown();
    Tap(KeyCode::E);
    EXPECT_EQ(hostText->text, "Welcome.");
    Leave();
    EXPECT_FALSE(PromptShown());
    EXPECT_TRUE(CharacterControler::CanS);
    EXPECT_TRUE(talk->waitingForInput);
    Tap(KeyCode::Space);
    EXPECT_EQ(playerText->text, "Thanks.") << "Space advances the segment outside the volume";
    Cooldown();
    Tap(KeyCode::Space);
    EXPECT_EQ(talk->ends, std::vector<int>{0});
}

TEST_F(ConversationTest, NoInteractionOnlyKeepsANewEntryFromArming) {
    Enter();
    // Set after the guest is inside: the flag matters on entry, so this visit stays usable and the
    // next Enter is the first one it affects.
    ConverationHandler::noInteraction = true;
    Face();
    Tap(KeyCode::E);
    EXPECT_TRUE(talk->waitingForInput) << "a guest already inside can still talk";
    Cooldown();
    Tap(KeyCode::Space);
    Cooldown();
    Tap(KeyCode::Space);
    Leave();
    Enter();
    Face();
    EXPECT_FALSE(PromptShown());
    Tap(KeyCode::E);
    EXPECT_FALSE(talk->waitingForInput);
}

TEST_F(ConversationTest, ASegmentWithoutLinesEndsOnTheEThatStartsItWithAWarningNamingTheObject) {
    // With no first line to show, the E press runs straight into the end: no Space is needed, and
    // the guest is not left stopped.
    talk->steps[0].spokenLines.clear();
    Enter();
    Face();
    Tap(KeyCode::E);
    EXPECT_TRUE(Logged("Conversation 'Host' played a segment without lines"));
    EXPECT_TRUE(Logged("SegmentFinished !"));
    EXPECT_EQ(talk->ends, std::vector<int>{0});
    EXPECT_FALSE(CharacterControler::StopW);
}

TEST_F(ConversationTest, MissingSubtitlesAndPromptAreReportedAndTheConversationStillPlays) {
    BootWith(HOTEL_ASSETS_DIR, TempDir("bare"));
    ConversationFixture::SetUp();  // NOLINT(bugprone-parent-virtual-call): the fixture alone, after a new boot
    auto* bare = MakeConversation<TestTalk>(3);
    bare->Subtitle = {};
    bare->BrommText = {};
    bare->PlayerText = {};
    bare->E_UiLocked = {};
    bare->steps = {MakeSegment({{true, "Hello."}}), {}, {}};
    Step();
    StepSeconds(0.15);
    EXPECT_TRUE(Logged("Conversation 'Host' has no subtitle panel"));
    EXPECT_TRUE(Logged("Conversation 'Host' has no prompt animator"));
    Enter();
    Face();
    Tap(KeyCode::E);
    Cooldown();
    Tap(KeyCode::Space);
    EXPECT_EQ(bare->ends, std::vector<int>{0});
    // Absent parts may produce warnings, but no error.
    for (const auto& line : engine::Debug::Captured()) EXPECT_NE(line.type, engine::LogType::Error) << line.text;
}

// One stored record and what a restore makes of it. An empty savedStep means nothing is stored;
// ends lists the steps whose end ran again, replayed those given to the callback, and stepAfter
// the step the conversation then stands on.
struct RestoreCase {
    const char* what;
    std::optional<int> savedStep;
    std::vector<int> ends;
    std::vector<int> replayed;
    int completions;
    int stepAfter;
};

class ConversationRestoreTest : public ConversationFixture, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(ConversationRestoreTest, TheRestoreReplaysTheEndsBeforeTheSavedStepWithoutSavingAlsoWhilePaused) {
    const RestoreCase& c = GetParam();
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        BootWith(HOTEL_ASSETS_DIR, TempDir(scale == 0.0f ? "paused" : "running"));
        ConversationFixture::SetUp();
        // skipBody goes in as true, so finding it in the conversation's values later shows that
        // the record was read.
        if (c.savedStep) StoreRecord(5, {.segmentIndex = *c.savedStep, .skipBody = true});
        const auto before = Saved(5);
        auto* talk = MakeConversation<TestTalk>(5);
        talk->steps = {{}, {}, {}};
        engine::Time::SetTimeScale(scale);
        Step();
        // 0.05 s is short of the 0.1 s wait and a further 0.1 s passes it; this holds at time
        // scale 0 too, since the wait ignores the scale.
        StepSeconds(0.05);
        EXPECT_TRUE(talk->replayed.empty()) << "nothing before 0.1 s of real time";
        StepSeconds(0.1);
        EXPECT_EQ(talk->ends, c.ends);
        EXPECT_EQ(talk->replayed, c.replayed);
        EXPECT_EQ(talk->completions, c.completions);
        EXPECT_EQ(talk->segmentIndex, c.stepAfter);
        EXPECT_EQ(Saved(5), before) << "a replay saves nothing";
        EXPECT_EQ(talk->values.skipBody, c.savedStep.has_value());
        engine::Time::SetTimeScale(1.0f);
    }
}

// Step 9 exceeds the last step, 2, so it restores just as a record of 2 does: the ends of 0 and 1
// run, and the conversation rests on step 2, whose own end is not replayed.
INSTANTIATE_TEST_SUITE_P(Records, ConversationRestoreTest,
                         ::testing::Values(RestoreCase{"no record", std::nullopt, {}, {}, 0, 0},
                                           RestoreCase{"step 0", 0, {}, {0}, 1, 0},
                                           RestoreCase{"step 2", 2, {0, 1}, {0, 1, 2}, 1, 2},
                                           RestoreCase{"step beyond the last", 9, {0, 1}, {0, 1, 2}, 1, 2}),
                         [](const auto& info) {
                             // GoogleTest accepts letters, digits and underscores in these names,
                             // so "no record" becomes no_record.
                             std::string name = info.param.what;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });

TEST_F(ConversationTest, AStepBeyondTheSegmentsIsReportedAndKeptInTheRecord) {
    BootWith(HOTEL_ASSETS_DIR, TempDir("beyond"));
    ConversationFixture::SetUp();  // NOLINT(bugprone-parent-virtual-call): the fixture alone, after a new boot
    StoreRecord(4, {.segmentIndex = 9});
    auto* late = MakeConversation<TestTalk>(4);
    late->steps = {{}, {}, {}};
    Step();
    StepSeconds(0.2);
    EXPECT_TRUE(Logged("Conversation 'Host': saved step 9 is beyond its steps 0 to 2"));
    EXPECT_EQ(late->segmentIndex, 2);
    EXPECT_EQ(late->values.segmentIndex, 9) << "the record keeps the step it was given";
}

TEST_F(ConversationTest, NothingIsOfferedSavedOrStartedBeforeTheSavedRecordHasBeenRead) {
    BootWith(HOTEL_ASSETS_DIR, TempDir("early"));
    ConversationFixture::SetUp();  // NOLINT(bugprone-parent-virtual-call): the fixture alone, after a new boot
    StoreRecord(6, {.segmentIndex = 2});
    auto* early = MakeConversation<TestTalk>(6);
    early->steps = {MakeSegment({{true, "Step 0."}}), {}, MakeSegment({{true, "Step 2."}})};
    Step();
    // Only a few frames run here, which keeps the E below inside the 0.1 s before the restore.
    player->transform().SetPosition({0.0f, 1.1f, 0.0f});
    camera->transform().LookAt(HostPoint());
    Step(2);
    EXPECT_FALSE(PromptShown()) << "no prompt invites an E that cannot be taken yet";
    Tap(KeyCode::E);
    EXPECT_FALSE(early->waitingForInput) << "E before the record is read would play the wrong step";
    early->values.skipBody = true;
    early->SetSegmentIndex(0);
    EXPECT_EQ(Saved(6)->segmentIndex, 2) << "an event before the restore must not replace the saved steps";
    // Crosses the 0.1 s mark; the saved step 2 wins over the 0 set by hand a moment ago.
    StepSeconds(0.1);
    EXPECT_EQ(early->segmentIndex, 2);
    EXPECT_TRUE(PromptShown()) << "the guest, facing the host all along, is invited once the record is read";
    Tap(KeyCode::E);
    EXPECT_EQ(hostText->text, "Step 2.");
    early->SetSegmentIndex(1);
    EXPECT_EQ(Saved(6)->segmentIndex, 1);
}

TEST_F(ConversationTest, AReplayedEndThatThrowsLeavesTheConversationPlayableAndSaving) {
    BootWith(HOTEL_ASSETS_DIR, TempDir("throws"));
    ConversationFixture::SetUp();  // NOLINT(bugprone-parent-virtual-call): the fixture alone, after a new boot
    StoreRecord(8, {.segmentIndex = 2});
    auto* broken = MakeConversation<TestTalk>(8);
    broken->steps = {{}, MakeSegment({{true, "Still here."}}), {}};
    // Replaying towards saved step 2, the end of step 0 moves on to 1 and the end of step 1 then
    // throws before advancing. The conversation therefore stays on 1, whose line is the one E
    // plays below.
    broken->throwsAtStep = 1;
    Step();
    StepSeconds(0.2);
    EXPECT_TRUE(Logged("a broken end"));
    broken->throwsAtStep = -1;
    Enter();
    Face();
    Tap(KeyCode::E);
    EXPECT_EQ(hostText->text, "Still here.");
    // Setting the index it already has still writes, and this replaces the stored 2.
    broken->SetSegmentIndex(1);
    EXPECT_EQ(Saved(8)->segmentIndex, 1) << "saves again once the restore has ended, broken or not";
}

}  // namespace
}  // namespace game
