/*
 * Checks the audio service through the three sources of its prefab: mute keys, muting on scene
 * loads, one-shot callbacks, fades and what happens when a second service appears. The fixture
 * instantiates the prefab and keeps pointers to its sources, so the tests press keys, call the
 * service or load scenes and then read mute and volume directly. The last test covers the separate
 * music keeper, where the first object stays instead of the newest.
 */
#include <gtest/gtest.h>

#include "Audio/AudioClip.h"
#include "Audio/AudioSource.h"
#include "GameTest.h"
#include "Scenes/SceneManager.h"
#include "Scenes/Template.h"
#include "Scripts/Core/AudioManager.h"
#include "Scripts/Core/Soundmanager.h"
#include "Time/Time.h"

namespace game {
namespace {

using Type = AudioManager::AudioSourceType;

class AudioManagerTest : public GameTest {
protected:
    AudioManager* service = nullptr;
    engine::AudioSource* channels[3] = {};  // music, user interface, effects

    // Also called again inside a test to get a fresh run and a new service for each table row; the
    // old channel pointers are replaced with it.
    void SetUp() override {
        GameTest::SetUp();
        engine::GameObject* go = engine::Instantiate(engine::Resources::Load("AudioService"));
        service = go->GetComponent<AudioManager>();
        const char* names[3] = {"Music", "UI", "SFX"};
        for (int i = 0; i < 3; ++i)
            channels[i] = go->transform().Find(names[i])->gameObject().GetComponent<engine::AudioSource>();
    }
    // Same order as `channels`: music, user interface, effects.
    std::vector<bool> Mutes() const { return {channels[0]->mute, channels[1]->mute, channels[2]->mute}; }
};

TEST_F(AudioManagerTest, MuteAllKeys) {
    struct Case {
        const char* name;
        std::vector<std::vector<engine::KeyCode>> frames;
        std::vector<bool> mutes;
    };
    using engine::KeyCode;
    // M remembers the mute flags and U puts them back. A second M remembers channels that are
    // already muted, so U then leaves them muted. With both keys in one frame, M wins.
    const Case cases[] = {
        {"M, M, U leaves all muted", {{KeyCode::M}, {KeyCode::M}, {KeyCode::U}}, {true, true, true}},
        {"U without M unmutes", {{KeyCode::U}}, {false, false, false}},
        {"M and U in one frame mute", {{KeyCode::M, KeyCode::U}}, {true, true, true}},
        {"M then U restores", {{KeyCode::M}, {KeyCode::U}}, {false, false, false}},
    };
    for (const Case& c : cases) {
        SetUp();
        // Only the row whose name starts with U begins with a muted channel, giving U something to
        // clear. Renaming rows can change this setup.
        channels[1]->mute = c.name[0] == 'U';
        for (const auto& frame : c.frames) {
            // The keys of one entry are pressed before any frame runs, so they arrive together;
            // the steps after them keep the entries apart.
            for (KeyCode key : frame) Press(key);
            Step(2);
        }
        EXPECT_EQ(Mutes(), c.mutes) << c.name;
    }
}

TEST_F(AudioManagerTest, ALoadSetsTheMusicMuteFromTheListAndLeavesTheOthers) {
    Press(engine::KeyCode::M);
    Step(2);
    engine::SceneManager::LoadScene("FirstNight");
    // Read without a step in between: the mute changes during the load itself. Only the music is
    // unmuted, the other two keep what M gave them.
    EXPECT_EQ(Mutes(), (std::vector<bool>{false, true, true}));
    engine::SceneManager::LoadScene("JumpScare");
    EXPECT_TRUE(channels[0]->mute);
    Press(engine::KeyCode::U);
    Step(2);
    // U returns to the flags from before M, which also lifts the mute that the JumpScare load put
    // on the music.
    EXPECT_EQ(Mutes(), (std::vector<bool>{false, false, false}));
}

TEST_F(AudioManagerTest, TheOneShotCallbackFollowsTheClipLengthOnScaledTime) {
    auto clip = engine::AudioClip::Create("Bell", 0.5f);
    int called = 0;
    // Neither a triple pitch nor a muted source may change the moment of the callback; it depends
    // on the 0.5 s clip length alone.
    channels[0]->pitch = 3.0f;
    channels[0]->mute = true;
    service->PlayOneShot(Type::Music, clip, [&] { ++called; });
    engine::Time::SetTimeScale(0.0f);
    StepSeconds(1.0);
    EXPECT_EQ(called, 0);
    engine::Time::SetTimeScale(1.0f);
    // The second with time stopped counts for nothing, so 0.45 s is still short of the clip and
    // 0.55 s is past it.
    StepSeconds(0.45);
    EXPECT_EQ(called, 0);
    StepSeconds(0.1);
    EXPECT_EQ(called, 1);

    service->PlayOneShot(Type::UI, clip, [&] { ++called; });
    // Destroying the service drops the pending callback, so the count stays at 1.
    engine::Object::Destroy(&service->gameObject());
    StepSeconds(1.0);
    EXPECT_EQ(called, 1);
}

TEST_F(AudioManagerTest, FadeAndRestoreActOnTheMusicOnly) {
    // A fade request for the UI channel is ignored; its volume is still 1 below.
    service->FadeOutAudioSource(Type::UI, 1.0f);
    service->FadeOutAudioSource(Type::Music, 1.0f);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(channels[1]->volume, 1.0f);
    EXPECT_LT(channels[0]->volume, 0.5f);
    EXPECT_GT(channels[0]->volume, 0.0f);
    // Restoring sets the volume at once but doesn't stop the running fade, which goes on to zero
    // once its full second is over.
    service->RestoreAudioSource(Type::Music);
    EXPECT_FLOAT_EQ(channels[0]->volume, 1.0f);
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(channels[0]->volume, 0.0f);
}

TEST_F(AudioManagerTest, TheNewestServiceWinsAndTheOlderObjectGoes) {
    // A Ref turns empty when its object is destroyed, so it can be tested after the frame where a
    // raw pointer couldn't.
    engine::Ref<engine::GameObject> older(&service->gameObject());
    engine::GameObject* newer = engine::Instantiate(engine::Resources::Load("AudioService"));
    Step();
    EXPECT_FALSE(older);
    EXPECT_EQ(AudioManager::Instance.TryGet(), newer->GetComponent<AudioManager>());
    // Enabling the current service again must not make it treat itself as the older one and
    // destroy its own object.
    newer->GetComponent<AudioManager>()->SetEnabled(false);
    newer->GetComponent<AudioManager>()->SetEnabled(true);
    Step();
    EXPECT_TRUE(engine::Ref<engine::GameObject>(newer));
}

TEST_F(AudioManagerTest, ASecondMusicKeeperDestroysItself) {
    auto keeper = [] {
        engine::GameObject* go = engine::GameObject::Create("Music");
        // Tagged before the component is added, so the keeper never runs without its tag.
        go->tag = "MusicTag";
        go->AddComponent<Soundmanager>();
        return engine::Ref<engine::GameObject>(go);
    };
    auto first = keeper();
    // The first keeper must outlive this load, otherwise the second would have nothing to give way
    // to.
    engine::SceneManager::LoadScene("MainMenu");
    auto second = keeper();
    Step();
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
}

}  // namespace
}  // namespace game
