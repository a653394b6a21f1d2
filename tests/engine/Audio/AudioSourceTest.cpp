/*
 * Drives audio sources frame by frame on the simulated clock and checks what they report and what
 * the mixer recorded. A step lasts a sixtieth of a second, so expected positions are frame counts
 * divided by 60, times the pitch. Sources hold the clip, pitch, volume and flags; the mixer keeps
 * the list of starts and the one-shots still sounding, which Starts and OneShots read back. Most
 * clips are made in code with a round length; the scene test writes its own WAV and scene files.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Audio/AudioClip.h"
#include "Audio/AudioListener.h"
#include "Audio/AudioMixer.h"
#include "Audio/AudioSource.h"
#include "EngineTest.h"
#include "Scenes/SceneManager.h"
#include "Time/Time.h"
#include "WavWriter.h"

namespace engine::testing {
namespace {

// Positions are sums of many frame steps, so they are compared with a tolerance instead of
// exactly.
constexpr double kNear = 1e-5;

// Turns each recorded start into one line of source, clip, flags, volume and frame, such as
// "Speaker Click once 0.40 @0". Tests can then compare order and content in a single expectation.
std::vector<std::string> Starts() {
    std::vector<std::string> out;
    for (const AudioMixer::Started& s : AudioMixer::Current()->started()) {
        char volume[16];
        std::snprintf(volume, sizeof volume, "%.2f", s.volume);
        out.push_back(s.source + " " + s.clip + (s.oneShot ? " once" : "") + (s.muted ? " muted" : "") + " " + volume +
                      " @" + std::to_string(s.frame));
    }
    return out;
}

class AudioSourceTest : public EngineTest {
protected:
    AudioSource* source = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->clip = AudioClip::Create("Tone", 1.0f);
    }
    static int OneShots(const AudioSource& s) { return AudioMixer::Current()->OneShotCount(s); }
};

TEST_F(AudioSourceTest, PlaybackFollowsUnscaledTimeAndEndsAtTheClipsLength) {
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);

    // With scaled time stopped, only unscaled time can move the clip. 59 steps leave it just short
    // of its one second, and the 60th ends it and puts the position back to 0.
    Time::SetTimeScale(0.0f);
    Step(30);
    EXPECT_NEAR(source->time(), 0.5, kNear);
    Step(29);
    EXPECT_TRUE(source->isPlaying());
    Step(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, ALoopingClipWrapsAndPlayStartsItAgain) {
    source->loop = true;
    source->Play();
    // 90 frames are 1.5 seconds, one full pass of the one-second clip and half of the next. Below,
    // 0.75 plus 0.5 wraps to 0.25 in the same way.
    Step(90);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5, kNear);

    source->Play();
    EXPECT_EQ(source->time(), 0.0f);
    source->SetTime(0.75f);
    Step(30);
    EXPECT_NEAR(source->time(), 0.25, kNear);
}

TEST_F(AudioSourceTest, PitchScalesHowFastTheClipAdvances) {
    struct Case {
        float pitch;
        double afterQuarterSecond;
    };
    // 15 frames are a quarter second, multiplied by the pitch: 2.0 gives 0.5. A pitch of zero or
    // below holds the position at 0, yet the source still counts as playing.
    for (const Case c : {Case{2.0f, 0.5}, Case{0.5f, 0.125}, Case{0.0f, 0.0}, Case{-1.0f, 0.0}}) {
        SCOPED_TRACE(c.pitch);
        source->pitch = c.pitch;
        source->Play();
        Step(15);
        EXPECT_NEAR(source->time(), c.afterQuarterSecond, kNear);
        EXPECT_TRUE(source->isPlaying());
    }
    source->pitch = 2.0f;
    source->Play();
    // At double pitch the one-second clip is over after 30 frames.
    Step(30);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsTheSourceAndStopEndsEverythingOnIt) {
    source->Play();
    // This one-shot outlasts the 90 frames stepped here, so the count of 0 at the end comes from
    // Stop and not from the sound running out.
    source->PlayOneShot(AudioClip::Create("Long", 2.0f));
    Step(15);

    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    Step(60);
    EXPECT_NEAR(source->time(), 0.25, kNear);
    EXPECT_EQ(OneShots(*source), 1);

    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    Step(15);
    EXPECT_NEAR(source->time(), 0.5, kNear);

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_EQ(OneShots(*source), 0);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndAreRecordedWithTheClip) {
    auto click = AudioClip::Create("Click", 0.25f);
    source->volume = 0.8f;
    source->Play();
    source->PlayOneShot(click, 0.5f);
    Step(10);
    // The second click starts at half pitch, so its 0.25 seconds take 30 frames, from frame 10 to
    // frame 40. The first began at frame 0 and is over by frame 20. Playing the clip again leaves
    // both one-shots alone.
    source->pitch = 0.5f;
    source->PlayOneShot(click);
    source->Play();
    EXPECT_EQ(OneShots(*source), 2);

    Step(10);
    EXPECT_EQ(OneShots(*source), 1);
    Step(19);
    EXPECT_EQ(OneShots(*source), 1);
    Step(1);
    EXPECT_EQ(OneShots(*source), 0);

    source->mute = true;
    source->PlayOneShot(click);
    // A one-shot's volume is the source's times its own, 0.8 * 0.5 = 0.40. A muted start is still
    // recorded, with the volume it would have had. The list is in order of starting, and the
    // second Play adds its own entry.
    EXPECT_EQ(Starts(), (std::vector<std::string>{"Speaker Tone 0.80 @0", "Speaker Click once 0.40 @0",
                                                  "Speaker Click once 0.80 @10", "Speaker Tone 0.80 @10",
                                                  "Speaker Click once muted 0.80 @40"}));
    EXPECT_TRUE(Logged("Audio: \"Speaker\" plays \"Click\" once (muted)"));
}

TEST_F(AudioSourceTest, PlayDelayedCountsAsPlayingAndStartsAfterItsDelay) {
    Time::SetTimeScale(0.0f);
    source->PlayDelayed(0.5f);
    EXPECT_TRUE(source->isPlaying());
    // The delay is 30 frames of unscaled time. Until then the source reports playing at position
    // 0, but the mixer has no start to show.
    Step(29);
    EXPECT_TRUE(Starts().empty());
    EXPECT_EQ(source->time(), 0.0f);
    Step(1);
    EXPECT_EQ(Starts(), (std::vector<std::string>{"Speaker Tone 1.00 @30"}));
    Step(30);
    EXPECT_NEAR(source->time(), 0.5, kNear);

    source->PlayDelayed(0.5f);
    // Stop must also cancel a start still waiting for its delay; otherwise a second entry would
    // appear during the 60 frames below.
    source->Stop();
    Step(60);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Starts().size(), 1u);
}

TEST_F(AudioSourceTest, TheGlobalPauseHoldsClipsOneShotsAndDelayedStarts) {
    auto* later = GameObject::Create("Later")->AddComponent<AudioSource>();
    later->clip = AudioClip::Create("Bell", 1.0f);
    source->Play();
    source->PlayOneShot(AudioClip::Create("Click", 0.5f));
    later->PlayDelayed(0.5f);
    Step(6);

    // The pause comes 6 frames in, with 24 left for both the click and the delayed start. Frames
    // go on being counted while it lasts, so the bell starts at 6 + 120 + 24 = 150.
    AudioListener::SetPause(true);
    Step(120);
    EXPECT_NEAR(source->time(), 0.1, kNear);
    EXPECT_EQ(OneShots(*source), 1);
    EXPECT_EQ(Starts().size(), 2u);

    AudioListener::SetPause(false);
    Step(23);
    EXPECT_EQ(OneShots(*source), 1);
    Step(1);
    EXPECT_EQ(OneShots(*source), 0);
    EXPECT_NEAR(source->time(), 0.5, kNear);
    EXPECT_EQ(Starts().back(), "Later Bell 1.00 @150");
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnEnablingAndDeactivationStops) {
    GameObject* radio = GameObject::Create("Radio");
    radio->SetActive(false);
    auto* music = radio->AddComponent<AudioSource>();
    music->clip = AudioClip::Create("Theme", 10.0f);
    // Both sources share one object and one clip and differ only in playOnAwake, which is on by
    // default.
    auto* quiet = radio->AddComponent<AudioSource>();
    quiet->clip = music->clip;
    quiet->playOnAwake = false;
    Step();
    EXPECT_FALSE(music->isPlaying());

    radio->SetActive(true);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(quiet->isPlaying());
    Step(10);

    radio->SetActive(false);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(music->time(), 0.0f);
    // Play on an inactive source is refused with a log line. Activating the object again starts
    // the music from the beginning, not from where it was 10 frames in.
    music->Play();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(Logged("AudioSource on \"Radio\": cannot Play while disabled or inactive"));

    radio->SetActive(true);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->time(), 0.0f);
}

TEST_F(AudioSourceTest, ASceneFileSetsUpASourceFromItsData) {
    const std::string root = TempDir("assets");
    WavWriter::Write(root + "/Audio/Hum.wav", WavWriter::Bytes({.frequency = 8000, .frames = 4000}));
    std::ofstream(root + "/build.json") << R"({"scenes": ["Room"]})";
    std::filesystem::create_directories(root + "/Scenes");
    std::ofstream(root + "/Scenes/Room.json") << R"({"objects": [{"name": "Radio", "components": [
        {"type": "AudioSource", "clip": "Hum", "volume": 0.5, "pitch": 2.0, "mute": true, "loop": true}]}]})";
    // The files must be complete before the engine boots on this root. Each temporary stream above
    // closes at the end of its statement.
    BootWith(root);
    SceneManager::LoadScene("Room");

    GameObject* radio = GameObject::Find("Radio");
    ASSERT_TRUE(radio);
    auto* hum = radio->GetComponent<AudioSource>();
    ASSERT_TRUE(hum);
    EXPECT_TRUE(hum->isPlaying());
    EXPECT_EQ(Starts(), (std::vector<std::string>{"Radio Hum muted 0.50 @0"}));
    Step(20);
    // 20 frames at double pitch cover 0.667 seconds; the clip lasts 4000 / 8000 = 0.5, so the loop
    // has wrapped once, to 0.167.
    EXPECT_NEAR(hum->time(), 2.0 * 20 / 60 - 0.5, kNear);
}

}  // namespace
}  // namespace engine::testing
