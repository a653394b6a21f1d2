/*
 * Sends a guest through the entry of a hidden room and checks that the world, the room and the
 * render look switch together and switch back after fifteen seconds of game time. GoParty
 * remembers the current look and shows the room, ExitGame1 times the stay, and the static event
 * OnExitHiddenSecret tells the entries to put the look back. The entry lies inside the world it
 * hides, so it has to hear that event while inactive. Several tests add entries or repeat
 * registrations to check that the remembered look survives.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "EngineTest.h"
#include "Physics/BoxCollider.h"
#include "Physics/CharacterController.h"
#include "Rendering/Volume.h"
#include "Rendering/VolumeProfile.h"
#include "Scripts/Gameplay/PartyRoom/ExitGame1.h"
#include "Scripts/Gameplay/PartyRoom/GoParty.h"
#include "Time/Time.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr Vector3 kEntry{0.0f, 1.0f, 0.0f};
// Far outside the entry's 3 m box, which reaches only 1.5 m from its centre on each axis.
constexpr Vector3 kAway{0.0f, 1.0f, -30.0f};

std::shared_ptr<engine::VolumeProfile> Profile(const char* name) {
    auto profile = std::make_shared<engine::VolumeProfile>();
    profile->name = name;
    return profile;
}

// The hotel world with the entry volume inside it, the hidden party room holding `ExitGame1`,
// the night's render volume and a guest body.
class PartyRoomTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        world = GameObject::Create("World");
        party = GameObject::Create("PartyRoom");
        // Hidden before ExitGame1 is added, so the stay does not begin until an entry shows the
        // room.
        party->SetActive(false);
        auto* exit = party->AddComponent<ExitGame1>();
        exit->party = party;
        exit->mainGame = world;
        volume = GameObject::Create("Look")->AddComponent<engine::Volume>();
        volume->profile = normal;
        entry = Entry(&world->transform());
        guest = GameObject::Create("Player");
        guest->tag = "Player";
        guest->transform().SetPosition(kAway);
        guest->AddComponent<engine::CharacterController>();
        Step();
    }
    // The parent decides whether an entry vanishes during the party: under the world it is hidden
    // too, elsewhere it stays active. normalProfile is left unset, because the entry fills it in
    // when it switches the look.
    GoParty* Entry(engine::Transform* parent) {
        GameObject* go = GameObject::Create("Entry", parent);
        go->transform().SetPosition(kEntry);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(Vector3(3.0f));
        box->SetIsTrigger(true);
        auto* p = go->AddComponent<GoParty>();
        p->party = party;
        p->mainGame = world;
        p->m_Volume = volume;
        p->m_HiddenSecretProfile = secret;
        return p;
    }
    void Walk(const Vector3& to) {
        guest->transform().SetPosition(to);
        Step(3);
    }
    // Profiles are compared by identity, not by name. This and HotelShown each demand all three
    // parts, so a half-finished switch satisfies neither.
    bool PartyShown() const { return party->activeSelf() && !world->activeSelf() && volume->profile == secret; }
    bool HotelShown() const { return !party->activeSelf() && world->activeSelf() && volume->profile == normal; }
    static int Exits() {
        int n = 0;
        for (const auto& line : engine::Debug::Captured()) n += line.text == "EXIT";
        return n;
    }

    std::shared_ptr<engine::VolumeProfile> normal = Profile("Night");
    std::shared_ptr<engine::VolumeProfile> secret = Profile("Party");
    GameObject* world = nullptr;
    GameObject* party = nullptr;
    engine::Volume* volume = nullptr;
    GoParty* entry = nullptr;
    GameObject* guest = nullptr;
};

TEST_F(PartyRoomTest, TheGuestStaysFifteenSecondsAndTheHiddenEntryStillPutsTheLookBack) {
    Walk(kEntry);
    const double entered = engine::Time::timeAsDouble();
    ASSERT_TRUE(PartyShown());
    EXPECT_EQ(entry->normalProfile, normal);
    // Brings the stay to about 14.8 seconds, just short of its end; the 0.3 seconds that follow
    // carry it past 15.
    StepSeconds(14.8 - (engine::Time::timeAsDouble() - entered));
    EXPECT_TRUE(PartyShown());
    StepSeconds(0.3);
    EXPECT_TRUE(HotelShown()) << "the entry sat inside the hidden world and still heard the room close";
    EXPECT_EQ(Exits(), 1);
    StepSeconds(16.0);
    EXPECT_TRUE(HotelShown()) << "standing on in the entry opens nothing again";
}

TEST_F(PartyRoomTest, EnteringTwiceWithoutLeavingSwitchesOnce) {
    Walk(kEntry);
    // The volume already shows the secret look here. Were the entry to remember it again, it would
    // overwrite the night's look and bring the hotel back with the party's.
    entry->OnTriggerEnter(*guest->GetComponent<engine::CharacterController>());
    EXPECT_EQ(entry->normalProfile, normal);
    StepSeconds(15.2);
    EXPECT_TRUE(HotelShown());
    EXPECT_EQ(Exits(), 1);
}

TEST_F(PartyRoomTest, APauseStretchesTheStay) {
    Walk(kEntry);
    engine::Time::SetTimeScale(0.0f);
    // Longer than the full stay, so a timer that ran through the pause would have closed the room.
    StepSeconds(20.0);
    EXPECT_TRUE(PartyShown());
    engine::Time::SetTimeScale(1.0f);
    StepSeconds(15.1);
    EXPECT_TRUE(HotelShown());
}

TEST_F(PartyRoomTest, WalkingOutAndInDuringThePartyStillBringsTheNightLookBack) {
    GameObject* outside = GameObject::Create("Outside");
    // Placed outside the world so that it stays active during the party. The guest enters it while
    // the secret look is on, which must not be taken for the look to restore.
    GoParty* second = Entry(&outside->transform());
    second->transform().SetPosition({10.0f, 1.0f, 0.0f});
    Step();
    Walk(kEntry);
    StepSeconds(2.0);
    // The entry is hidden with the world; the guest walks into the other one while it is shown.
    Walk({10.0f, 1.0f, 0.0f});
    Walk(kAway);
    Walk({10.0f, 1.0f, 0.0f});
    EXPECT_TRUE(PartyShown());
    // Together with the 2 seconds above this makes more than 16, enough to pass the end of the
    // stay.
    StepSeconds(14.0);
    EXPECT_TRUE(HotelShown());
}

TEST_F(PartyRoomTest, AnEntryThatNeverSwitchedTheVolumeLeavesItAlone) {
    // This entry listens to the same static event but is never walked into, so its remembered look
    // is empty; writing that back would leave the volume without a profile.
    GoParty* other = Entry(nullptr);
    other->transform().SetPosition({40.0f, 1.0f, 0.0f});
    Step();
    Walk(kEntry);
    StepSeconds(15.2);
    EXPECT_TRUE(HotelShown()) << "the other entry remembered no look and must not clear it";
}

TEST_F(PartyRoomTest, RaisingTheEventWithNoEntryAliveRunsOnlyTheEmptyHandler) {
    EXPECT_EQ(ExitGame1::OnExitHiddenSecret->runtimeListenerCount(), 2u) << "the empty handler and the entry";
    engine::Object::Destroy(&entry->gameObject());
    // The entry's listener is gone after this step, which brings the count from 2 to 1.
    Step();
    EXPECT_EQ(ExitGame1::OnExitHiddenSecret->runtimeListenerCount(), 1u);
    ExitGame1::OnExitHiddenSecret->Invoke();
    EXPECT_EQ(volume->profile, normal);
    BootWith(TestAssets(), TempDir("again"));
    EXPECT_EQ(ExitGame1::OnExitHiddenSecret->runtimeListenerCount(), 1u) << "a new run starts with the empty handler";
}

TEST_F(PartyRoomTest, EachEnablingRegistersAgainAndHandlingTwiceIsHandlingOnce) {
    // Disabling leaves the old listener in place and enabling adds another, so the count goes from
    // 2 to 3. The event then reaches the same entry twice, and the second call must not spoil the
    // look that the first one restored.
    entry->SetEnabled(false);
    entry->SetEnabled(true);
    EXPECT_EQ(ExitGame1::OnExitHiddenSecret->runtimeListenerCount(), 3u);
    Walk(kEntry);
    StepSeconds(15.2);
    EXPECT_TRUE(HotelShown());
}

}  // namespace
}  // namespace game
