/*
 * Plays a timeline through a PlayableDirector and checks its clock, its state and its effects on
 * the scene. SetUp builds a Director object with a Title child, gives each a Lamp, and counts the
 * stopped event. The tests then play, pause or stop the director between frames and read the
 * title's active flag, the lamp levels and the journal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Animation/Animator.h"
#include "Animation/PlayableDirector.h"
#include "Core/Asset.h"
#include "Core/GameObject.h"
#include "EngineTest.h"
#include "Lamp.h"
#include "Scenes/SceneManager.h"
#include "Time/Time.h"

namespace engine::testing {
namespace {

constexpr double kNear = 1e-4;

class PlayableDirectorTest : public EngineTest {
protected:
    void SetUp() override {
        BootWith(TestAssets() + "/Animation", TempDir("data"));
        GameObject* object = GameObject::Create("Director");
        object->AddComponent<Lamp>();
        title = GameObject::Create("Title", &object->transform());
        title->AddComponent<Lamp>();
        director = object->AddComponent<PlayableDirector>();
        director->playableAsset = Assets::Load<TimelineAsset>("Intro");
        // The listener captures the fixture, so it may only be called while the test is alive. It
        // also checks that the event passes the director that stopped.
        director->stopped.AddListener([this](PlayableDirector* d) {
            EXPECT_EQ(d, director);
            ++stops;
        });
    }

    PlayableDirector* director = nullptr;
    GameObject* title = nullptr;
    int stops = 0;
};

TEST_F(PlayableDirectorTest, PlayPauseAndResumeRunTheTimelineToItsEnd) {
    EXPECT_DOUBLE_EQ(director->duration(), 2.0);
    EXPECT_EQ(director->state(), PlayState::Stopped);
    // Resume continues a paused timeline only, and does not start a stopped one.
    director->Resume();
    EXPECT_EQ(director->state(), PlayState::Stopped);

    director->Play();
    StepSeconds(0.25);
    EXPECT_NEAR(director->time(), 0.25, kNear);
    EXPECT_FALSE(title->activeSelf());
    // The title is inactive at this point, yet its Lamp is still driven.
    EXPECT_NEAR(title->GetComponent<Lamp>()->level, 0.125f, kNear);

    director->Pause();
    StepSeconds(1.0);
    EXPECT_EQ(director->state(), PlayState::Paused);
    EXPECT_NEAR(director->time(), 0.25, kNear);

    director->Resume();
    // The director runs on scaled time, so a playing timeline stands still at scale 0.
    Time::SetTimeScale(0.0f);
    Step(30);
    EXPECT_NEAR(director->time(), 0.25, kNear);
    Time::SetTimeScale(1.0f);
    // The clock reaches 0.75 s, inside the title's active stretch but before the first marker. The
    // next half second takes it past that marker.
    StepSeconds(0.5);
    EXPECT_TRUE(title->activeSelf());
    EXPECT_TRUE(Lamp::Journal().empty());

    StepSeconds(0.5);
    EXPECT_EQ(Lamp::Journal(), std::vector<std::string>{"Director.Flash"});
    EXPECT_EQ(stops, 0);

    // This would lead to 2.25 s, past the duration of 2, so the director stops by itself and
    // rewinds. The title is switched off again, but its lamp keeps the last level written.
    StepSeconds(1.0);
    EXPECT_EQ(Lamp::Journal(), (std::vector<std::string>{"Director.Flash", "Director.Say:done"}));
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(director->state(), PlayState::Stopped);
    EXPECT_EQ(director->time(), 0.0);
    EXPECT_FALSE(title->activeSelf());
    EXPECT_EQ(title->GetComponent<Lamp>()->level, 1.0f);

    StepSeconds(1.0);
    EXPECT_EQ(Lamp::Journal().size(), 2u);
    EXPECT_EQ(stops, 1);
}

TEST_F(PlayableDirectorTest, OneLongFramePassesEveryMarkerOnce) {
    director->Play();
    // One frame becomes 2.5 s, longer than the whole timeline, so both markers and the stop fall
    // into it.
    Time::SetTimeScale(150.0f);
    Step();
    EXPECT_EQ(Lamp::Journal(), (std::vector<std::string>{"Director.Flash", "Director.Say:done"}));
    EXPECT_EQ(stops, 1);
}

TEST_F(PlayableDirectorTest, StopRewindsAndTheNextPlayStartsAgain) {
    director->Play();
    StepSeconds(1.5);
    director->Stop();
    // Stopping a stopped director raises no second event.
    director->Stop();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(director->time(), 0.0);
    director->Play();
    // The first marker is passed again because Play began from 0. Neither run got as far as the
    // second one.
    StepSeconds(1.1);
    EXPECT_EQ(Lamp::Journal(), (std::vector<std::string>{"Director.Flash", "Director.Flash"}));
}

TEST_F(PlayableDirectorTest, SceneDataSetsUpAnimatorsAndATimelineThatPlaysOnAwake) {
    SceneManager::LoadScene("Stage");
    GameObject* stage = GameObject::Find("Stage");
    ASSERT_NE(stage, nullptr);
    const auto* animator = stage->GetComponent<Animator>();
    ASSERT_NE(animator->controller, nullptr);
    EXPECT_EQ(animator->controller->name, "Panel");
    EXPECT_EQ(animator->speed, 2.0f);
    const auto* player = stage->GetComponent<PlayableDirector>();
    // Playing straight after the load, with no call to Play.
    EXPECT_EQ(player->state(), PlayState::Playing);
    StepSeconds(0.75);
    // Searched from the stage, because the fixture has a Title of its own.
    EXPECT_TRUE(stage->transform().Find("Title")->gameObject().activeSelf());
}

}  // namespace
}  // namespace engine::testing
