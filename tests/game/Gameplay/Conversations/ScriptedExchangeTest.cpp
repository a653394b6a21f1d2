/*
 * Checks two trigger volumes that run a scripted exchange. One shows a prompt, starts on E inside
 * the volume and then runs by itself on game-time delays until it switches a door on; the other
 * freezes the guest on entry and releases them on Space, raising a static flag that stays up. A
 * shared fixture builds the volume where the guest enters; the derived fixtures hand over panel,
 * texts and other parts before the first frame, and the tests then act through Enter, Leave, Tap
 * and stepped time.
 */
#include <gtest/gtest.h>

#include "ConversationFixture.h"
#include "Core/Log.h"
#include "Scripts/Gameplay/Conversations/TriggerEnter01.h"
#include "Scripts/Gameplay/Conversations/WTF.h"
#include "Scripts/Player/CharacterControler.h"
#include "Time/Time.h"

namespace game {
namespace {

using engine::GameObject;
using engine::KeyCode;

// A trigger volume where the fixture's guest enters, carrying the component under test.
class ScriptedExchangeTest : public ConversationFixture {
protected:
    template <class C>
    C* MakeVolume() {
        // Centred at height 1 with size 6 x 2 x 6, the box covers x and z from -3 to 3 and y from
        // 0 to 2. The component under test goes on after the trigger is complete.
        GameObject* volume = GameObject::Create("Volume");
        volume->transform().SetPosition({0.0f, 1.0f, 0.0f});
        auto* box = volume->AddComponent<engine::BoxCollider>();
        box->SetSize({6.0f, 2.0f, 6.0f});
        box->SetIsTrigger(true);
        return volume->AddComponent<C>();
    }
};

class CheckInTest : public ScriptedExchangeTest {
protected:
    void SetUp() override {
        ScriptedExchangeTest::SetUp();
        exchange = MakeVolume<TriggerEnter01>();
        exchange->txt = hostText;
        exchange->ConUI = panel;
        door = GameObject::Create("DoorC");
        exchange->DoorC = door;
        exchange->intrectUI = prompt;
        exchange->askLine = "ask";
        exchange->sureLine = "sure";
        exchange->thanksLine = "thanks";
        // The first frame comes after the wiring, so the component starts with its parts in place;
        // from then on the door is inactive.
        Step();
    }
    bool PromptAlive() const { return bool(exchange->intrectUI); }

    TriggerEnter01* exchange = nullptr;
    GameObject* door = nullptr;
};

TEST_F(CheckInTest, ThePromptFollowsTheGuestInAndOutUntilEIsUsed) {
    // A handle of its own, since the exchange could drop its reference while the object lived on.
    const engine::Ref<GameObject> promptHandle(prompt);
    EXPECT_FALSE(door->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(prompt->activeSelf());
    Enter();
    EXPECT_TRUE(prompt->activeSelf());
    Leave();
    EXPECT_FALSE(prompt->activeSelf());
    Enter();
    EXPECT_TRUE(prompt->activeSelf());
    Tap(KeyCode::E);
    EXPECT_FALSE(PromptAlive());
    Step();
    EXPECT_FALSE(promptHandle) << "the prompt object is destroyed";
    Leave();
    Enter();
    EXPECT_EQ(hostText->text, "ask") << "a new visit does not start the exchange again";
}

// Frames come every 1/60 s and physics steps every 0.02 s, so some frames have no step: an E in
// any of them counts all the same, and only once.
TEST_F(CheckInTest, AnEInsideTheVolumeStartsTheExchangeInWhicheverFrameItFalls) {
    // Six frames of 1/60 s make 0.1 s, the length of five physics steps, so the pattern of frames
    // with and without a step repeats after six; twelve offsets pass through it twice.
    for (int offset = 0; offset < 12; ++offset) {
        SCOPED_TRACE(offset);
        // E uses the exchange up, so each offset needs a new one.
        SetUp();
        Enter();
        Step(offset);
        Tap(KeyCode::E);
        EXPECT_EQ(hostText->text, "ask");
        EXPECT_FALSE(PromptAlive());
        Tap(KeyCode::E);
        StepSeconds(4.1);
        EXPECT_EQ(hostText->text, "sure") << "one exchange, not a second one started over it";
        TearDown();
    }
}

TEST_F(CheckInTest, TheThreeLinesFollowOnTheirDelaysAndTheEndSwitchesTheDoorOn) {
    Enter();
    Tap(KeyCode::E);
    EXPECT_EQ(hostText->text, "ask");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(CharacterControler::StopW) << "the exchange does not stop the guest";
    engine::Time::SetTimeScale(0.0f);
    // Ten seconds of frames add nothing to the delays. Counted in game time from E, 3.9 s still
    // show the first line, 4.1 s the second and 8.1 s the third; the door is on by 9.1 s.
    StepSeconds(10.0);
    EXPECT_EQ(hostText->text, "ask") << "paused, the exchange waits";
    engine::Time::SetTimeScale(1.0f);
    StepSeconds(3.9);
    EXPECT_EQ(hostText->text, "ask");
    StepSeconds(0.2);
    EXPECT_EQ(hostText->text, "sure");
    StepSeconds(4.0);
    EXPECT_EQ(hostText->text, "thanks");
    EXPECT_FALSE(door->activeSelf());
    StepSeconds(1.0);
    EXPECT_TRUE(door->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(ScriptedExchangeTest, ACheckInWithoutItsPartsSaysSoAndNeverStarts) {
    // Built on the plain volume fixture, so none of the parts that CheckInTest hands over is set.
    auto* bare = MakeVolume<TriggerEnter01>();
    Step();
    EXPECT_TRUE(Logged("Check-in 'Volume' has no text field"));
    EXPECT_TRUE(Logged("Check-in 'Volume' has no prompt; it cannot be started"));
    Enter();
    Tap(KeyCode::E);
    StepSeconds(10.0);
    EXPECT_FALSE(bare->IsInvoking("Sure"));
    for (const auto& line : engine::Debug::Captured()) EXPECT_NE(line.type, engine::LogType::Error) << line.text;
}

class OutcryTest : public ScriptedExchangeTest {
protected:
    void SetUp() override {
        ScriptedExchangeTest::SetUp();
        outcry = MakeVolume<WTF>();
        outcry->Subtitle = panel;
        outcry->BrommTextGB = &hostText->gameObject();
        outcry->PlayerTextGB = &playerText->gameObject();
        outcry->PlayerText = playerText;
        outcry->shockedLine = "shocked";
        Step();
    }
    void ExpectLineUp() {
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_TRUE(playerText->gameObject().activeSelf());
        EXPECT_FALSE(hostText->gameObject().activeSelf());
        EXPECT_EQ(playerText->text, "shocked");
        EXPECT_TRUE(CharacterControler::StopW);
    }

    WTF* outcry = nullptr;
};

TEST_F(OutcryTest, EnteringFreezesTheGuestOnTheLineAndSpaceDismissesItAndArmsTheScare) {
    Enter();
    ExpectLineUp();
    EXPECT_FALSE(WTF::BrommShouldBebehindTheDoorNow);
    // The second Space finds no line to dismiss and must leave the same state as the first.
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press);
        Tap(KeyCode::Space);
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_FALSE(CharacterControler::StopW);
        EXPECT_TRUE(WTF::BrommShouldBebehindTheDoorNow);
    }
    Leave();
    EXPECT_TRUE(WTF::BrommShouldBebehindTheDoorNow) << "the flag stays raised";
    Enter();
    ExpectLineUp();
}

TEST_F(OutcryTest, OnlySpaceInsideItsVolumeArmsTheScare) {
    Tap(KeyCode::Space);
    EXPECT_FALSE(WTF::BrommShouldBebehindTheDoorNow) << "Space before the guest came";
    Enter();
    Tap(KeyCode::E);
    EXPECT_FALSE(WTF::BrommShouldBebehindTheDoorNow) << "E inside";
    Leave();
    Tap(KeyCode::Space);
    EXPECT_FALSE(WTF::BrommShouldBebehindTheDoorNow) << "Space after the guest was moved out";
    Enter();
    Tap(KeyCode::Space);
    EXPECT_TRUE(WTF::BrommShouldBebehindTheDoorNow);
}

TEST_F(OutcryTest, AnOutcrySwitchedOffNeverRaisesTheFlag) {
    outcry->gameObject().SetActive(false);
    // Hidden by hand, so a visible panel after the entry would have to come from the outcry.
    panel->SetActive(false);
    Enter();
    Tap(KeyCode::Space);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(WTF::BrommShouldBebehindTheDoorNow);
}

}  // namespace
}  // namespace game
