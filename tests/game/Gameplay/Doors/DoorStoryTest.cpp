/*
 * Plays the doors that carry story events and checks what the guest would see and hear: door 1's
 * refusal, the body bag at door 3 and the scare at the toilet door. A test places one door
 * template, steps a frame so that its components start, then drives it with key taps and stepped
 * time. Results are read from public fields, animator bools, the captured log and static flags
 * shared by the door, bed and player classes. A door's start overwrites some of those flags, so it
 * matters whether a test writes them before or after the first step.
 */
#include <gtest/gtest.h>

#include "Audio/AudioListener.h"
#include "DoorFixture.h"
#include "Scenes/SceneManager.h"
#include "Scripts/Core/LoadingScene.h"
#include "Scripts/Gameplay/Beds/Bed2.h"
#include "Scripts/Gameplay/Conversations/WTF.h"
#include "Scripts/Gameplay/Doors/CheckIfCloseDoorCollider1.h"
#include "Scripts/Gameplay/Doors/Door1Manager.h"
#include "Scripts/Gameplay/Doors/Door1Manager2.h"
#include "Scripts/Gameplay/Doors/Door1Manager3.h"
#include "Scripts/Gameplay/Doors/Door3Manager.h"
#include "Scripts/Gameplay/Doors/DoorWCManager.h"
#include "Scripts/Player/CharacterControler.h"
#include "Time/Time.h"
#include "UI/Text.h"

namespace game {
namespace {

using engine::GameObject;
using engine::KeyCode;

// Door 1 of the later nights with the scene's subtitle panel: the host's and the guest's texts.
class DoorOneTest : public DoorFixture {
protected:
    // Hides only the panel and leaves the two texts' own switches alone, so which of them shows is
    // up to the door. The door is placed by the test, which picks the template.
    void SetUp() override {
        DoorFixture::SetUp();
        subtitle = GameObject::Create("Subtitle");
        hostText = GameObject::Create("BrommText", &subtitle->transform());
        guestText = GameObject::Create("PlayerText", &subtitle->transform());
        guestLabel = guestText->AddComponent<engine::Text>();
        subtitle->SetActive(false);
    }
    // Call it after PlaceDoor and before the first Step, because the door's start logs the
    // references that are not set. D has to be the manager class the placed template carries and
    // needs these four fields.
    template <class D>
    D* Wire() {
        D* d = door->GetComponent<D>();
        d->Subtitle = subtitle;
        d->BrommTextGB = hostText;
        d->PlayerTextGB = guestText;
        d->PlayerText = guestLabel;
        return d;
    }
    // The fixture never switches the host's text off, so a true result also says that the door hid
    // it.
    bool LineUp() const { return subtitle->activeSelf() && guestText->activeSelf() && !hostText->activeSelf(); }

    GameObject* subtitle = nullptr;
    GameObject* hostText = nullptr;
    GameObject* guestText = nullptr;
    engine::Text* guestLabel = nullptr;
};

// HasWCReson is left alone here, so the door takes its plain locked path: no line, no StopW, and
// the prompt stays for another try.
TEST_F(DoorOneTest, WithoutAToiletReasonTheLockedDoorOnlySoundsItsLock) {
    PlaceDoor("Door1");
    Wire<Door1Manager2>();
    Step();
    StandAt(0.0f, -2.0f);
    Tap(KeyCode::E);
    EXPECT_EQ(LockedSounds(), 1);
    EXPECT_TRUE(PromptShown());
    EXPECT_FALSE(subtitle->activeSelf());
    EXPECT_FALSE(CharacterControler::StopW);
}

// SpamStoper2 traces the cycle: 1 once the door has refused, 2 once Space has dismissed the line,
// 0 after the guest has looked away. At 2 a further E gets only the lock's sound; from 0 the line
// comes again.
TEST_F(DoorOneTest, TheToiletReasonRefusesWithTheGuestsLineUntilDismissedAndTheFlagHasDropped) {
    PlaceDoor("Door1");
    auto* one = Wire<Door1Manager2>();
    Door1Manager2::HasWCReson = true;
    // This flag and the next start with the opposite of the value expected later, so the checks
    // see a change made by the door and not a default.
    DoorWCManager::DoorIsLocked = true;
    Bed2::NeedToGoToToilet = true;
    Step();
    EXPECT_TRUE(Door1Manager2::DoorIsLocked);
    EXPECT_TRUE(Door1Manager2::HasWCReson) << "the start keeps the reason";
    EXPECT_FALSE(Bed2::NeedToGoToToilet) << "the start clears the toilet's cue";

    StandAt(0.0f, -2.0f);
    Tap(KeyCode::E);
    EXPECT_TRUE(LineUp());
    EXPECT_EQ(guestLabel->text, one->refusalLine);
    EXPECT_FALSE(one->refusalLine.empty());
    EXPECT_TRUE(CharacterControler::StopW);
    EXPECT_FALSE(DoorWCManager::DoorIsLocked);
    EXPECT_FALSE(PromptShown());
    EXPECT_EQ(one->SpamStoper2, 1);
    EXPECT_EQ(LockedSounds(), 1);

    Tap(KeyCode::E);
    EXPECT_EQ(LockedSounds(), 1) << "E does nothing while the refusal holds the door";
    Tap(KeyCode::Space);
    EXPECT_TRUE(LineUp()) << "Space within 0.4 s does nothing";
    StepSeconds(0.4);
    Tap(KeyCode::Space);
    EXPECT_TRUE(Logged("Skipit"));
    EXPECT_FALSE(subtitle->activeSelf());
    EXPECT_FALSE(CharacterControler::StopW);
    EXPECT_TRUE(Bed2::NeedToGoToToilet) << "the second night's toilet now offers itself";
    EXPECT_EQ(one->SpamStoper2, 2);

    // The waits of 0.4 s and 4.5 s make 4.9 s; the frames stepped by the taps since the refusal
    // carry the clock past 5 s.
    StepSeconds(4.5);
    EXPECT_TRUE(PromptShown()) << "5 s after the refusal the door offers itself again";
    Tap(KeyCode::E);
    EXPECT_EQ(LockedSounds(), 2);
    EXPECT_FALSE(subtitle->activeSelf()) << "no second line before the flag has dropped";

    // Turning away on the spot is enough to drop the flag; the guest does not have to leave the
    // door.
    LookAway();
    StepSeconds(1.5);
    EXPECT_EQ(one->SpamStoper2, 0);
    FaceDoor();
    Step(2);
    Tap(KeyCode::E);
    EXPECT_TRUE(LineUp()) << "the line comes again";
    EXPECT_TRUE(one->youCanSkip) << "still set from the last dismissal";
    // No 0.4 s wait this time: neither the dismissal nor the re-arming cleared youCanSkip, so the
    // first Space counts.
    Tap(KeyCode::Space);
    EXPECT_FALSE(subtitle->activeSelf()) << "dismissed at once";
}

// The refusal's two clocks, each pinned from both sides: Space waits 0.4 s before it may dismiss
// the line, and the door says nothing to E for 5 s after it refused.
TEST_F(DoorOneTest, TheRefusalTakesNoSpaceForFourTenthsAndKeepsTheDoorSilentForFiveSeconds) {
    PlaceDoor("Door1");
    Wire<Door1Manager2>();
    Door1Manager2::HasWCReson = true;
    Step();
    StandAt(0.0f, -2.0f);
    // Press with a single Step instead of Tap, whose second frame would set the start time one
    // frame after the refusal and shift the limits below.
    Press(KeyCode::E);
    Step();
    const double refused = engine::Time::time();
    ASSERT_TRUE(LineUp());
    // Steps to a moment counted from the refusal, so the frames used by taps do not add up: after
    // the tap at 0.33, stepTo(0.42) advances by less than the 0.09 s between the marks. The key
    // lands one frame after its mark, hence 0.35 for 0.33.
    auto stepTo = [&](double after) { StepSeconds(refused + after - engine::Time::time()); };

    stepTo(0.33);
    Tap(KeyCode::Space);
    EXPECT_TRUE(LineUp()) << "Space at 0.35 s";
    stepTo(0.42);
    Tap(KeyCode::Space);
    EXPECT_FALSE(subtitle->activeSelf()) << "Space at 0.44 s";

    stepTo(4.9);
    EXPECT_FALSE(PromptShown());
    Tap(KeyCode::E);
    EXPECT_EQ(LockedSounds(), 1) << "E at 4.92 s";
    stepTo(5.05);
    EXPECT_TRUE(PromptShown());
    Tap(KeyCode::E);
    EXPECT_EQ(LockedSounds(), 2) << "E at 5.07 s";
}

TEST_F(DoorOneTest, WithoutItsLineOrPanelTheRefusalSaysSoAndStillSendsTheGuestToTheToilet) {
    PlaceDoor("Door1");
    auto* one = door->GetComponent<Door1Manager2>();
    // Emptied before the first frame, since it is the start that reports it. Wire is left out too,
    // which leaves the panel and the texts unset.
    one->refusalLine.clear();
    Door1Manager2::HasWCReson = true;
    DoorWCManager::DoorIsLocked = true;
    Step();
    EXPECT_TRUE(Logged("Door 'Door1': refusalLine is empty"));
    EXPECT_TRUE(Logged("Door 'Door1': Subtitle is not set"));
    EXPECT_TRUE(Logged("Door 'Door1': PlayerText is not set"));
    StandAt(0.0f, -2.0f);
    Tap(KeyCode::E);
    EXPECT_FALSE(DoorWCManager::DoorIsLocked);
    // The dismissal keeps its wait and its effects with no panel to hide, so an unset panel does
    // not leave the guest held by StopW.
    StepSeconds(0.4);
    Tap(KeyCode::Space);
    EXPECT_TRUE(Bed2::NeedToGoToToilet);
    EXPECT_FALSE(CharacterControler::StopW);
    EXPECT_FALSE(Logged("MissingReference"));
}

TEST_F(DoorOneTest, TheFirstNightsDoorDismissesOnlyAMessageTheSceneDataRaised) {
    PlaceDoor("Door1FirstNight");
    auto* one = Wire<Door1Manager>();
    Step();
    StandAt(0.0f, -2.0f);
    subtitle->SetActive(true);
    Tap(KeyCode::Space);
    EXPECT_FALSE(Logged("Skipit"));
    // The counter at 1 and YouCanSkip act the part of a message raised by the scene data; an
    // active panel alone did not let the Space above through. StopW is raised by hand as well, so
    // its fall shows that the dismissal releases the guest.
    one->SpamStoper2 = 1;
    one->YouCanSkip();
    CharacterControler::StopW = true;
    Tap(KeyCode::Space);
    EXPECT_TRUE(Logged("Skipit"));
    EXPECT_FALSE(CharacterControler::StopW);
    EXPECT_FALSE(subtitle->activeSelf());
    EXPECT_EQ(one->SpamStoper2, 2);
}

TEST_F(DoorOneTest, TheThirdVariantOpensOnlyWhenAlwaysOpenAndAlwaysTheExitingWay) {
    PlaceDoor("Door1FirstNight");
    // Removed at once, so that it cannot answer E beside the new manager. The added component gets
    // its prompt and animator by hand from the placed template.
    engine::Object::DestroyImmediate(door->GetComponent<Door1Manager>());
    auto* three = door->AddComponent<Door1Manager3>();
    three->E_UiLocked = prompt;
    three->DoorAnimator = doorAnimator;
    Door1Manager3::HasWCReson = true;
    Step();
    StandAt(0.0f, -2.0f);
    Tap(KeyCode::E);
    // Here E alone raises the toilet's cue, while Door1Manager2 raises it when Space dismisses the
    // line.
    EXPECT_TRUE(Bed2::NeedToGoToToilet);
    EXPECT_FALSE(Door1Manager3::IsItEntringOrExiting) << "no side trigger writes it";
    three->IsAlwaysOpen = true;
    Step();
    Tap(KeyCode::E);
    // The guest still stands at z -2, where a door that records sides would set OpenTheDoor.
    EXPECT_TRUE(Opened("IOpenTheDoor"));
}

class BodyBagTest : public DoorFixture {
protected:
    void SetUp() override {
        DoorFixture::SetUp();
        engine::Instantiate(engine::Resources::Load("AudioService"));
        PlaceDoor("Door3FirstNight");
        three = door->GetComponent<Door3Manager>();
        // A raw pointer, which does not learn of the bag's destruction. After the two seconds ask
        // three->BodyBagObject instead.
        bag = three->BodyBagObject.get();
        three->onBodyShown.AddListener([this] { ++shown; });
        Step();
    }
    // Goes away first, so that the door re-arms and the last opening's bool is cleared before the
    // check. A failed ASSERT leaves only this helper; the test itself goes on.
    void OpenFrom(float z) {
        Away();
        StandAt(0.0f, z);
        Tap(KeyCode::E);
        ASSERT_TRUE(Opened(z < 0.0f ? "OpenTheDoor" : "IOpenTheDoor"));
    }
    Door3Manager* three = nullptr;
    GameObject* bag = nullptr;
    int shown = 0;
};

// Three openings give three open sounds. The lock sounds only at the third, because the second
// drops the bag instead.
TEST_F(BodyBagTest, TheBagFallsOnceOnTheFirstOpeningFromTheRoomAndIsGoneTwoSecondsLater) {
    EXPECT_FALSE(bag->activeSelf());
    OpenFrom(-2.0f);
    EXPECT_FALSE(bag->activeSelf()) << "opening from the corridor never shows it";
    EXPECT_EQ(shown, 0);
    OpenFrom(2.0f);
    EXPECT_TRUE(bag->activeSelf());
    EXPECT_TRUE(three->BodyBagAnimator->GetBool("Startt"));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(LockedSounds(), 0);
    EXPECT_TRUE(Logged("plays \"BodyFall\"")) << "on the audio service's effects channel";
    StepSeconds(2.1);
    EXPECT_FALSE(three->BodyBagObject) << "destroyed";
    OpenFrom(2.0f);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(LockedSounds(), 1) << "a later opening from the room also sounds the lock";
    EXPECT_EQ(OpenSounds(), 3);
}

TEST_F(BodyBagTest, ARestoredPlayThatSawTheBagHidesItAndNeverShowsItAgain) {
    // Shown by hand, so that SetSkipBody has something to hide. With the bag skipped, even the
    // first opening from the room sounds the lock.
    bag->SetActive(true);
    three->SetSkipBody();
    EXPECT_FALSE(bag->activeSelf());
    OpenFrom(2.0f);
    EXPECT_FALSE(bag->activeSelf());
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(LockedSounds(), 1);
    EXPECT_EQ(OpenSounds(), 1);
    EXPECT_FALSE(Logged("plays \"BodyFall\""));
}

class ToiletDoorScareTest : public DoorFixture {
protected:
    void SetUp() override {
        DoorFixture::SetUp();
        loader = GameObject::Create("Loader")->AddComponent<LoadingScene>();
        PlaceDoor("DoorWC");
        wc = door->GetComponent<DoorWCManager>();
        Step();
        // Comes after the first frame, because the door's start sets the lock and would undo an
        // earlier write.
        DoorWCManager::DoorIsLocked = false;
    }
    // Neither goes away first nor checks the result, so a test that opens twice calls Away in
    // between.
    void OpenFrom(float z) {
        StandAt(0.0f, z);
        Tap(KeyCode::E);
    }
    bool Scared() const { return wc->Brommy->activeSelf(); }
    LoadingScene* loader = nullptr;
    DoorWCManager* wc = nullptr;
};

// The scare needs both the flag and an opening from positive z; each is tried here without the
// other.
TEST_F(ToiletDoorScareTest, WithoutTheOutcryOrFromTheLobbyItIsAPlainDoor) {
    EXPECT_FALSE(Scared());
    OpenFrom(2.0f);
    EXPECT_TRUE(Opened("IOpenTheDoor"));
    EXPECT_FALSE(Scared());
    Away();
    WTF::BrommShouldBebehindTheDoorNow = true;
    OpenFrom(-2.0f);
    EXPECT_TRUE(Opened("OpenTheDoor"));
    EXPECT_FALSE(Scared());
    EXPECT_FALSE(CharacterControler::StopW);
}

TEST_F(ToiletDoorScareTest, AfterTheOutcryTheHostWaitsBehindTheDoorAndTheFifthNightFollows) {
    WTF::BrommShouldBebehindTheDoorNow = true;
    OpenFrom(2.0f);
    const float opened = engine::Time::time();
    EXPECT_TRUE(Scared());
    EXPECT_TRUE(CharacterControler::StopW);
    EXPECT_TRUE(Logged("plays \"Scream\""));
    EXPECT_FALSE(wc->BlackImage->activeSelf());

    engine::Time::SetTimeScale(0.0f);
    StepSeconds(3.0);
    EXPECT_FALSE(wc->BlackImage->activeSelf()) << "a pause stretches the scare";
    engine::Time::SetTimeScale(1.0f);

    // Counted in game time, which stands still at time scale 0. Had the paused 3 s counted, the
    // wait would be 1.4 - 3 = -1.6 s; as it is, nearly all of the 1.4 s remains.
    StepSeconds(1.4 - (engine::Time::time() - opened));
    EXPECT_TRUE(Logged("plays \"Punch\""));
    EXPECT_FALSE(wc->BlackImage->activeSelf());
    StepSeconds(0.2);
    EXPECT_TRUE(wc->BlackImage->activeSelf());
    EXPECT_TRUE(engine::AudioListener::pause());
    // About 1.6 + 2.8 = 4.4 s after the opening the log does not name the next scene yet. Two
    // seconds later it is active, and the listener paused along with the black image runs again.
    StepSeconds(2.8);
    EXPECT_FALSE(Logged("FifthNight"));
    StepSeconds(2.0);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "FifthNight");
    EXPECT_FALSE(engine::AudioListener::pause());
}

TEST_F(ToiletDoorScareTest, WithoutTheSceneLoaderTheScareStillEndsInTheFifthNight) {
    engine::Object::DestroyImmediate(&loader->gameObject());
    WTF::BrommShouldBebehindTheDoorNow = true;
    OpenFrom(2.0f);
    // Long enough for the whole scare: without the loader the door logs its absence, and the scene
    // still changes.
    StepSeconds(4.7);
    EXPECT_TRUE(Logged("no scene loader"));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "FifthNight");
    EXPECT_FALSE(engine::AudioListener::pause()) << "the sound comes back";
}

}  // namespace
}  // namespace game
