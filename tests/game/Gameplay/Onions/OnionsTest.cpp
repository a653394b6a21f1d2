/*
 * Plays the onion hunt in a small built scene: walking into an onion lowers a shared static count,
 * and the countdown decides at zero between the ending and the follower. OnionManager::OnionLeft
 * and DoneOnions link the two halves, so tests set them directly to reach a given outcome quickly.
 * The counter's start resets OnionLeft to 40, which is why a test that wants another number sets
 * it after the first step. Ending the night shows as one ad request and the change to the ending
 * scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "LastNightFixture.h"
#include "Physics/SphereCollider.h"
#include "Scripts/Gameplay/Onions/OnionManager.h"
#include "Scripts/Gameplay/Onions/Timer.h"
#include "Scripts/Gameplay/Onions/onionD.h"
#include "Time/Time.h"
#include "UI/Text.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

// The counter with its label, the countdown with its label and the two hosts, and onions in a
// row along x, 3 m apart, that a test collects one by one.
class OnionsTest : public LastNightFixture {
protected:
    void SetUp() override {
        LastNightFixture::SetUp();
        counter = GameObject::Create("Counter")->AddComponent<OnionManager>();
        counterLabel = GameObject::Create("Count")->AddComponent<engine::Text>();
        counter->OLText = counterLabel;
        waiting = GameObject::Create("Bromm1");
        following = GameObject::Create("BrommFollowing");
        pickUp = Sound("PickUp");
        GameObject* countdown = GameObject::Create("Countdown");
        // The object is switched off before the timer is added, so the timer does not start until
        // StartCountdown, by which time its label and hosts are set or deliberately cleared.
        countdown->SetActive(false);
        timer = countdown->AddComponent<Timer>();
        timerLabel = countdown->AddComponent<engine::Text>();
        timer->TextT = timerLabel;
        timer->Bromm1 = waiting;
        timer->BrommFollowing = following;
    }

    // The closing step also runs the counter's start, which puts OnionLeft at 40. A test must
    // therefore place its onions before choosing its own count, and a call with zero onions still
    // serves to start the counter.
    void PlaceOnions(int n) {
        for (int i = 0; i < n; ++i) {
            GameObject* o = GameObject::Create("Onion" + std::to_string(i));
            o->transform().SetPosition(Spot(i));
            auto* sphere = o->AddComponent<engine::SphereCollider>();
            sphere->SetRadius(0.5f);
            sphere->SetIsTrigger(true);
            o->AddComponent<onionD>()->OnionSoundPickUp = pickUp;
        }
        Step();
    }
    // Onion 2, for example, lies at x = 6. With a radius of 0.5 m and 3 m between centres, the
    // volumes stay well apart.
    static Vector3 Spot(int i) { return {float(i) * 3.0f, 1.1f, 20.0f}; }
    // Takes the onions from `from` up to but not including `to`, so Collect(0, 3) walks to numbers
    // 0, 1 and 2.
    void Collect(int from, int to) {
        for (int i = from; i < to; ++i) WalkTo(Spot(i));
        WalkAway();
    }
    void StartCountdown() {
        timer->gameObject().SetActive(true);
        Step();
    }

    OnionManager* counter = nullptr;
    engine::Text* counterLabel = nullptr;
    Timer* timer = nullptr;
    engine::Text* timerLabel = nullptr;
    GameObject* waiting = nullptr;
    GameObject* following = nullptr;
    engine::AudioSource* pickUp = nullptr;
};

TEST_F(OnionsTest, EachOnionCountsOnceWithItsSoundAndGoes) {
    // A leftover value that the counter's start has to overwrite.
    OnionManager::OnionLeft = 7;
    PlaceOnions(3);
    EXPECT_EQ(OnionManager::OnionLeft, 40) << "the counter's start sets the full count";
    EXPECT_EQ(counterLabel->text, "40<size=40>/40</size>");
    WalkTo(Spot(0));
    EXPECT_EQ(OnionManager::OnionLeft, 39);
    EXPECT_EQ(Starts("PickUp"), 1);
    EXPECT_EQ(GameObject::Find("Onion0"), nullptr);
    EXPECT_EQ(counterLabel->text, "39<size=40>/40</size>");

    // A second entry before the onion is gone: another collider of the guest, say.
    auto* second = GameObject::Find("Onion1")->GetComponent<onionD>();
    // Both calls come within one frame, while the onion still exists. The first lowers the count
    // from 39 to 38; the second must only log, and the object goes with the next step.
    second->OnTriggerEnter(*player->GetComponent<engine::Collider>());
    second->OnTriggerEnter(*player->GetComponent<engine::Collider>());
    EXPECT_EQ(OnionManager::OnionLeft, 38);
    EXPECT_EQ(Count("onionD 'Onion1': already collected"), 1);
    Step();
    EXPECT_EQ(GameObject::Find("Onion1"), nullptr);
}

TEST_F(OnionsTest, TheCountdownShowsMinutesAndSecondsAndNeverLessThanZero) {
    const struct {
        float left;
        const char* shown;
    } cases[] = {{59.5f, "00:59"}, {9.2f, "00:09"},  {60.0f, "01:00"},
                 {0.0f, "00:00"},  {-3.0f, "00:00"}, {125.0f, "02:05"}};
    for (const auto& c : cases) {
        timer->DisplayTime(c.left);
        EXPECT_EQ(timerLabel->text, c.shown) << c.left;
    }
}

TEST_F(OnionsTest, TheCountdownHoldsWhileTheGameIsPaused) {
    StartCountdown();
    // Leaves about 50.5 seconds. Stopping near the middle of a second keeps the label steady even
    // if the clock is a few frames off.
    StepSeconds(9.5);
    EXPECT_EQ(timerLabel->text, "00:50");
    engine::Time::SetTimeScale(0.0f);
    // Longer than the whole minute, so a countdown that ignored the pause would have run out here.
    StepSeconds(70.0);
    EXPECT_EQ(timerLabel->text, "00:50");
    EXPECT_FALSE(following->activeSelf()) << "no hunt out of a paused minute";
    engine::Time::SetTimeScale(1.0f);
    StepSeconds(10.0);
    EXPECT_EQ(timerLabel->text, "00:40");
}

TEST_F(OnionsTest, EveryOnionBeforeZeroWinsButTheEndingWaitsForZeroAndComesOnce) {
    PlaceOnions(4);
    StartCountdown();
    EXPECT_FALSE(following->activeSelf());
    EXPECT_TRUE(waiting->activeSelf());
    // Three are left to collect although four onions stand in the scene, so the win depends on the
    // count and not on the scene being empty of onions.
    OnionManager::OnionLeft = 3;
    Collect(0, 3);
    EXPECT_EQ(OnionManager::OnionLeft, 0);
    EXPECT_TRUE(OnionManager::DoneOnions);
    EXPECT_GT(Count("You WIN"), 0);
    EXPECT_EQ(counterLabel->text, "0<size=40>/40</size>");
    // Less than 0.2 seconds remain: the label already reads 00:00 because fractions are cut, yet
    // the ending must not have begun.
    StepSeconds(59.8);
    EXPECT_EQ(timerLabel->text, "00:00");
    EXPECT_EQ(AdRequests(), 0);
    EXPECT_FALSE(loader->isLoading);
    StepSeconds(3.0);
    EXPECT_EQ(ActiveScene(), "EndingCinematic");
    EXPECT_EQ(AdRequests(), 1);
    EXPECT_EQ(Count("Loading Scene !"), 1);
}

TEST_F(OnionsTest, ZeroWithOnionsMissingSendsTheFollowerAndAnOnionAfterZeroStillEndsTheNight) {
    PlaceOnions(2);
    StartCountdown();
    OnionManager::OnionLeft = 1;
    StepSeconds(61.0);
    EXPECT_EQ(timerLabel->text, "00:00");
    EXPECT_TRUE(following->activeSelf());
    EXPECT_FALSE(waiting->activeSelf());
    EXPECT_GT(Count("Time OUT!"), 30) << "logged every frame once time is out";
    waiting->SetActive(true);
    Step();
    EXPECT_FALSE(waiting->activeSelf()) << "the swap repeats every frame";
    EXPECT_FALSE(loader->isLoading);

    // The last onion may end the night within the walk, taking the follower with the scene.
    const engine::Ref<GameObject> follower(following);
    WalkTo(Spot(0));
    EXPECT_TRUE(!follower || follower->activeSelf()) << "the follower is left as it is";
    StepSeconds(1.0);
    EXPECT_EQ(AdRequests(), 1);
    EXPECT_EQ(ActiveScene(), "EndingCinematic");
}

TEST_F(OnionsTest, OnceEveryOnionWasCollectedInARunALaterNightEndsAtZero) {
    // The flag is static and the counter's start does not clear it. The night therefore ends at
    // zero even though the count stands at 40.
    OnionManager::DoneOnions = true;
    PlaceOnions(1);
    StartCountdown();
    EXPECT_EQ(OnionManager::OnionLeft, 40);
    StepSeconds(61.0);
    EXPECT_EQ(AdRequests(), 1);
    EXPECT_EQ(ActiveScene(), "EndingCinematic");
}

TEST_F(OnionsTest, MissingLabelsAndHostsAreLoggedAndTheCountdownStillEnds) {
    // The fields are emptied before the first step, so the counter and the timer already find them
    // missing when they start. DoneOnions is set so that zero leads to the ending without any
    // onion being collected.
    counter->OLText = {};
    timer->TextT = {};
    timer->Bromm1 = {};
    timer->BrommFollowing = {};
    OnionManager::DoneOnions = true;
    PlaceOnions(0);
    StartCountdown();
    EXPECT_EQ(Count("OnionManager 'Counter': OLText is not set"), 1);
    EXPECT_EQ(Count("Timer 'Countdown': TextT is not set"), 1);
    EXPECT_EQ(Count("Timer 'Countdown': Bromm1 or BrommFollowing is not set"), 1);
    StepSeconds(61.0);
    EXPECT_EQ(ActiveScene(), "EndingCinematic");
}

}  // namespace
}  // namespace game
