/*
 * Tests the two keys: one behind a picture that takes 45 presses of E to turn, and one picked up
 * with a single E. Both fixtures build on InteractFixture, which supplies the guest, his view and
 * the key press, and add a trigger volume with its parts and the door that the key unlocks. The
 * link between key and door is static state: the pickup sets HasKey or hasKey2, and the tests then
 * read the door's DoorIsLocked.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Core/Math.h"
#include "InteractFixture.h"
#include "Scripts/Gameplay/Doors/Door6Manager.h"
#include "Scripts/Gameplay/Doors/Door7Manager.h"
#include "Scripts/Gameplay/Keys/PickUpKEy2.h"
#include "Scripts/Gameplay/Keys/pictureFraim.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr Vector3 kFrameVolume{0.0f, 1.0f, 0.0f};
constexpr Vector3 kPicture{0.0f, 1.8f, 2.5f};

// The frame's volume round the origin with the picture 2.5 m north of it, the key behind it,
// and door 6, which the key opens.
class PictureFrameTest : public InteractFixture {
protected:
    void SetUp() override {
        InteractFixture::SetUp();
        door = GameObject::Create("Door6")->AddComponent<Door6Manager>();
        GameObject* volume = GameObject::Create("Frame");
        volume->transform().SetPosition(kFrameVolume);
        auto* box = volume->AddComponent<engine::BoxCollider>();
        // The volume covers x from -2 to 2, y from 0 to 2 and z from -1.5 to 1.5. The picture at z
        // 2.5 lies outside it, so the guest stands inside and looks across.
        box->SetSize({4.0f, 2.0f, 3.0f});
        box->SetIsTrigger(true);
        picture = GameObject::Create("Picture");
        picture->transform().SetPosition(kPicture);
        key = GameObject::Create("Key6");
        hint = GameObject::Create("Hint");
        // Hidden by hand, so that a visible hint after the first entry is the frame's doing.
        hint->SetActive(false);
        prompt = Prompt("FramePrompt");
        // No frame is stepped in this SetUp. A test can still change SpamNumber or clear a
        // reference before the component starts and checks them.
        frame = volume->AddComponent<pictureFraim>();
        frame->Picture = picture;
        frame->Key = key;
        frame->KeyPickUp = Sound("KeyPickUp");
        frame->m_InteractUI = hint;
        frame->E_UiLocked = prompt;
    }
    void StandFacing() {
        // Puts the eye at y 1.8, level with the picture, so the view is horizontal and points
        // straight north. The extra Step gives the prompt a frame to react to the new view.
        WalkTo({0.0f, 1.1f, 0.0f});
        LookAt(kPicture);
        Step();
    }
    void PressTimes(int n) {
        for (int i = 0; i < n; ++i) PressE();
    }
    // How far the picture has turned from its hanging pose, in degrees.
    float Turned() const {
        // The angle between the picture's up direction and the world's, which is 0 while it hangs
        // straight. Rounding can push the dot product slightly past 1, where acos gives no number,
        // hence the clamp. The result has no sign, so it does not tell which way the picture
        // turned.
        return glm::degrees(std::acos(std::clamp(glm::dot(picture->transform().up(), Vector3(0, 1, 0)), -1.0f, 1.0f)));
    }

    Door6Manager* door = nullptr;
    pictureFraim* frame = nullptr;
    GameObject* picture = nullptr;
    GameObject* key = nullptr;
    GameObject* hint = nullptr;
    engine::Animator* prompt = nullptr;
};

TEST_F(PictureFrameTest, ItHidesTheKeyAndLocksDoorSixAtItsStart) {
    Step();
    EXPECT_FALSE(key->activeSelf());
    EXPECT_TRUE(Door6Manager::DoorIsLocked);
    EXPECT_FALSE(pictureFraim::HasKey);
}

TEST_F(PictureFrameTest, EWhileLookingAwayInsideTheVolumeDoesNotCount) {
    WalkTo({0.0f, 1.1f, 0.0f});
    EXPECT_TRUE(hint->activeSelf()) << "the hint shows on the first entry";
    LookAt({0.0f, 1.8f, -10.0f});
    EXPECT_FALSE(prompt->GetBool("FadeIn"));
    PressTimes(3);
    // The guest is inside the volume, so the view alone is what keeps these presses from counting.
    EXPECT_EQ(frame->SpamNumber, 0);
    EXPECT_NEAR(Turned(), 0.0f, 0.01f);
}

// The view's dot with the direction to the picture must pass 0.85: just below it the frame
// neither offers itself nor counts, just above it does both.
TEST_F(PictureFrameTest, OnlyAViewWithinTheFacingLimitGetsThePromptAndTheCount) {
    WalkTo({0.0f, 1.1f, 0.0f});
    const Vector3 eye = camera->transform().position();
    const Vector3 to = glm::normalize(kPicture - eye);
    const Vector3 side = glm::normalize(glm::cross(to, Vector3(0.0f, 1.0f, 0.0f)));
    const struct {
        float dot;
        bool counts;
    } views[] = {{0.84f, false}, {0.86f, true}, {0.84f, false}};
    int presses = 0;
    for (const auto& view : views) {
        SCOPED_TRACE(view.dot);
        // side is a unit vector at right angles to to, so the sum has length 1 and its dot with to
        // is exactly view.dot. For 0.86 the sideways part is about 0.51, for 0.84 about 0.54. The
        // limit is thus approached from both sides without working out angles.
        LookAt(eye + to * view.dot + side * std::sqrt(1.0f - view.dot * view.dot));
        EXPECT_EQ(prompt->GetBool("FadeIn"), view.counts);
        PressE();
        // Adds 1 for a view that counts and 0 otherwise. After the three views the total is 1, so
        // the last one also shows that an earlier good view is not remembered.
        presses += view.counts;
        EXPECT_EQ(frame->SpamNumber, presses);
    }
}

TEST_F(PictureFrameTest, FortyFourPressesTurnThePictureNinetyLessTwoDegreesAndTheFortyFifthGivesTheKey) {
    StandFacing();
    ASSERT_TRUE(prompt->GetBool("FadeIn"));
    PressTimes(44);
    EXPECT_EQ(frame->SpamNumber, 44);
    // Each counted press turns the picture by 2 degrees: 44 give 88, and the last one completes
    // 90.
    EXPECT_NEAR(Turned(), 88.0f, 0.05f);
    EXPECT_FALSE(pictureFraim::HasKey);
    EXPECT_FALSE(key->activeSelf());
    EXPECT_FALSE(Logged("Drop A KEY"));
    EXPECT_TRUE(Door6Manager::DoorIsLocked);

    PressE();
    EXPECT_EQ(Count("Drop A KEY"), 1);
    EXPECT_TRUE(pictureFraim::HasKey);
    EXPECT_EQ(Starts("KeyPickUp"), 1);
    EXPECT_FALSE(frame->Key) << "the key is taken (destroyed) in the frame it drops";
    EXPECT_TRUE(frame->IsDone && frame->isComplitlyDone);
    EXPECT_FALSE(prompt->GetBool("FadeIn"));
    EXPECT_NEAR(Turned(), 90.0f, 0.05f);
    EXPECT_FALSE(Door6Manager::DoorIsLocked) << "door 6 opens while the key is held";

    PressTimes(3);
    EXPECT_EQ(Count("Drop A KEY"), 1) << "presses beyond the count do nothing";
    EXPECT_EQ(Starts("KeyPickUp"), 1);
    EXPECT_NEAR(Turned(), 90.0f, 0.05f);
}

TEST_F(PictureFrameTest, PressesSpreadOverVisitsCountAndAfterTheKeyANewEntryIsIgnored) {
    StandFacing();
    PressTimes(20);
    WalkAway();
    EXPECT_FALSE(prompt->GetBool("FadeIn"));
    StandFacing();
    // With the 20 from the first visit this makes 45, so leaving the volume must not reset the
    // count.
    PressTimes(25);
    EXPECT_TRUE(pictureFraim::HasKey);
    WalkAway();
    // Switched off by the test, so that if the hint were visible after the next entry, that entry
    // would have shown it.
    hint->SetActive(false);
    StandFacing();
    EXPECT_FALSE(prompt->GetBool("FadeIn"));
    EXPECT_FALSE(hint->activeSelf());
}

TEST_F(PictureFrameTest, ACountFromTheSceneDataBeyondTheKeyIsReportedAndTheNextPressGivesTheKey) {
    // Set before the first frame, as scene data would be. The count is neither lowered to 45 nor
    // raised by the press that gives the key, and the picture stays at 0 degrees because it turns
    // with counted presses and not to match the number.
    frame->SpamNumber = 60;
    StandFacing();
    EXPECT_TRUE(Logged("Picture frame 'Frame': starts at 60 presses of 45"));
    PressE();
    EXPECT_TRUE(pictureFraim::HasKey);
    EXPECT_EQ(frame->SpamNumber, 60);
    EXPECT_NEAR(Turned(), 0.0f, 0.01f);
}

TEST_F(PictureFrameTest, AFrameWithoutItsPictureOrKeyIsReportedAndNothingThrows) {
    // Cleared before the component starts, so its start has to cope with both gaps as well as the
    // later press.
    frame->Picture = nullptr;
    frame->Key = nullptr;
    StandFacing();
    PressE();
    EXPECT_TRUE(Logged("Picture frame 'Frame': Picture is not set"));
    EXPECT_TRUE(Logged("Picture frame 'Frame': Key is not set"));
    EXPECT_FALSE(Logged("MissingReference"));
}

// The second key's volume round the origin and door 7, which it opens.
class SecondKeyTest : public InteractFixture {
protected:
    void SetUp() override {
        InteractFixture::SetUp();
        GameObject::Create("Door7")->AddComponent<Door7Manager>();
        // The volume is centred on the origin, so the guest at x 0 and z 0 stands in its middle.
        pickUp = MakeKey("SecondKey", {0.0f, 1.0f, 0.0f});
    }
    PickUpKEy2* MakeKey(const char* name, const Vector3& at) {
        GameObject* volume = GameObject::Create(name);
        volume->transform().SetPosition(at);
        auto* box = volume->AddComponent<engine::BoxCollider>();
        box->SetSize({3.0f, 2.0f, 3.0f});
        box->SetIsTrigger(true);
        auto* k = volume->AddComponent<PickUpKEy2>();
        // The parts take their names from the volume: "SecondKey" gives "SecondKeyModel",
        // "SecondKeySound" and "SecondKeyPrompt". Starts looks sounds up by these names, so a
        // change here must be repeated in the tests.
        k->Key = GameObject::Create(std::string(name) + "Model");
        k->KeySound = Sound((std::string(name) + "Sound").c_str());
        k->E_UiLocked = Prompt((std::string(name) + "Prompt").c_str());
        return k;
    }

    PickUpKEy2* pickUp = nullptr;
};

TEST_F(SecondKeyTest, OneETakesTheKeyAndOpensDoorSevenASecondEDoesNothing) {
    Step();
    EXPECT_TRUE(Door7Manager::DoorIsLocked);
    WalkTo({0.0f, 1.1f, 0.0f});
    EXPECT_TRUE(pickUp->E_UiLocked->GetBool("FadeIn"));
    PressE();
    EXPECT_TRUE(PickUpKEy2::hasKey2);
    EXPECT_FALSE(pickUp->Key->activeSelf());
    EXPECT_EQ(Starts("SecondKeySound"), 1);
    EXPECT_FALSE(Door7Manager::DoorIsLocked);
    EXPECT_TRUE(pickUp->E_UiLocked->GetBool("FadeIn")) << "the prompt stays until the guest leaves";
    // The guest has not moved and the prompt is still up, so it is the finished pickup that
    // ignores this press, not the volume.
    PressE();
    EXPECT_EQ(Starts("SecondKeySound"), 1);
    WalkAway();
    EXPECT_FALSE(pickUp->E_UiLocked->GetBool("FadeIn"));
    WalkTo({0.0f, 1.1f, 0.0f});
    EXPECT_FALSE(pickUp->E_UiLocked->GetBool("FadeIn")) << "one use per scene";
}

TEST_F(SecondKeyTest, ASecondCopyTakenWhileTheKeyIsHeldIsReported) {
    // Ten units away, while each volume reaches 1.5 from its centre, so the first E can reach the
    // original alone.
    PickUpKEy2* copy = MakeKey("CopyKey", {10.0f, 1.0f, 0.0f});
    WalkTo({0.0f, 1.1f, 0.0f});
    PressE();
    WalkTo({10.0f, 1.1f, 0.0f});
    PressE();
    // hasKey2 is shared by both copies, while IsDone belongs to each one. The copy is therefore
    // used up and reported, and the key already held is kept.
    EXPECT_TRUE(copy->IsDone);
    EXPECT_TRUE(Logged("Second key 'CopyKey': the guest already holds key 2"));
    EXPECT_TRUE(PickUpKEy2::hasKey2);
}

}  // namespace
}  // namespace game
