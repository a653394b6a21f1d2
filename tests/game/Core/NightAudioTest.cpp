/*
 * Plays the game's own scenes and checks what can be heard as the audio service changes hands.
 * SetUp goes through the first scene to the menu, and the tests then move on through the loader,
 * which fades the outgoing music. A night brings a new service that replaces the current one,
 * while the jump scare keeps it, so channels are looked up afresh through AudioManager::Instance
 * after a load.
 */
#include <gtest/gtest.h>

#include <string>

#include "Audio/AudioSource.h"
#include "Core/Engine.h"
#include "Core/GameObject.h"
#include "EngineTest.h"
#include "Scenes/SceneManager.h"
#include "Scripts/Core/AudioManager.h"
#include "Scripts/Core/LoadingScene.h"

namespace game {
namespace {

using engine::AudioSource;
using engine::GameObject;

// The game's own scenes: the first scene's services, then the nights through the loader, whose
// load fades the music of the service in charge.
class NightAudioTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        BootWith(HOTEL_ASSETS_DIR, TempDir("data"));
        ASSERT_TRUE(engine::Engine::LoadFirstScene());
        // Covers the whole transition into the menu. A load requested while it is still running
        // would be dropped.
        StepSeconds(3.0);
        ASSERT_EQ(ActiveScene(), "MainMenu");
    }

    void LoadThroughTheLoader(const std::string& scene) {
        LoadingScene::Instance->LoadLevel(scene, true);
        // Leaves time for the overlay to come in, the scene to change and the loader to be free
        // for the next request.
        StepSeconds(3.0);
        ASSERT_EQ(ActiveScene(), scene);
    }

    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }
    static AudioSource* Channel(const char* name) {
        // Searches below the service in charge at this moment, so a result shouldn't be kept
        // across a load. Needs a live Instance; a missing channel gives null.
        engine::Transform* channel = AudioManager::Instance->transform().Find(name);
        return channel ? channel->gameObject().GetComponent<AudioSource>() : nullptr;
    }
    // Every source that would be heard: playing, not muted, with some volume.
    static std::vector<std::string> Audible() {
        std::vector<std::string> heard;
        for (AudioSource* s : GameObject::FindObjectsOfType<AudioSource>()) {
            if (s->isPlaying() && !s->mute && s->volume > 0.0f) heard.push_back(s->gameObject().name);
        }
        return heard;
    }
};

TEST_F(NightAudioTest, EveryNightBringsItsOwnMusicAfterTheLoaderFadedTheOldOut) {
    const char* nights[] = {"FirstNight", "SecondNight",   "NightMare1",  "ThirdNight",
                            "NightMare2", "ThirdMIDNight", "FourthNight", "FifthNight"};
    for (const char* night : nights) {
        SCOPED_TRACE(night);
        // Kept only to compare addresses; the load below destroys this service, so it must not be
        // dereferenced afterwards.
        const AudioManager* before = AudioManager::Instance.TryGet();
        LoadThroughTheLoader(night);
        ASSERT_TRUE(AudioManager::Instance);
        EXPECT_NE(AudioManager::Instance.TryGet(), before) << "the night's own service took over";
        // The old service has to be gone, not just replaced as Instance, or two sets of channels
        // would exist.
        EXPECT_EQ(GameObject::FindObjectsOfType<AudioManager>().size(), 1u);
        AudioSource* music = Channel("Music");
        ASSERT_NE(music, nullptr);
        EXPECT_TRUE(music->isPlaying());
        EXPECT_FALSE(music->mute);
        // The fade lowered the old service's source only; the new one starts at full volume.
        EXPECT_FLOAT_EQ(music->volume, 1.0f);
    }
}

TEST_F(NightAudioTest, TheJumpScareKeepsTheNightsServiceWithoutMusicAndTheReturnBringsItBack) {
    LoadThroughTheLoader("FirstNight");
    const AudioManager* night = AudioManager::Instance.TryGet();
    LoadingScene::Instance->LoadJumpscare(0);
    // Short enough to look at the jump scare before it returns to the night by itself.
    StepSeconds(0.5);
    ASSERT_EQ(ActiveScene(), "JumpScare");
    EXPECT_EQ(AudioManager::Instance.TryGet(), night);
    EXPECT_TRUE(Channel("Music")->mute);
    // Covers the 3 s the jump scare lasts and the transition back.
    StepSeconds(5.0);
    ASSERT_EQ(ActiveScene(), "FirstNight");
    // Looked up again after the return, so it reads whichever service is in charge now.
    EXPECT_FALSE(Channel("Music")->mute);
    EXPECT_FLOAT_EQ(Channel("Music")->volume, 1.0f);
}

// The walker sounds the front door when a night starts: only the service's channels and the
// guest's own footsteps count once that has played out.
TEST_F(NightAudioTest, MSilencesTheMusicTheHumAndTheMusicKeeperInANight) {
    for (const char* scene : {"MainMenu", "SecondNight"}) {
        SCOPED_TRACE(scene);
        // SetUp already ends in the menu, so only the second round needs a load.
        if (std::string(scene) != "MainMenu") LoadThroughTheLoader(scene);
        StepSeconds(2.0);
        // Without something audible first, the silence checked below would prove nothing.
        EXPECT_FALSE(Audible().empty());
        Press(engine::KeyCode::M);
        Step(2);
        // Comparing the whole list makes a failure print the names of the sources still sounding.
        EXPECT_EQ(Audible(), std::vector<std::string>{});
        // Lifts the mute again, so the next round doesn't begin with it.
        Press(engine::KeyCode::U);
        Step(2);
    }
}

}  // namespace
}  // namespace game
