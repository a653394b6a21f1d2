// The mixer's voices through OpenAL Soft's loopback device, which renders into memory.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Audio/AudioListener.h"
#include "Audio/AudioMixer.h"
#include "Audio/AudioSource.h"
#include "Audio/OpenAlOutput.h"
#include "EngineTest.h"
#include "WavWriter.h"

namespace engine::testing {
namespace {

constexpr int kRate = 48000;
// 12 bytes of RIFF header, 24 of format chunk and 8 of data chunk header. It holds only for a spec
// with neither the extensible format nor a leading LIST chunk.
constexpr std::size_t kWavHeaderBytes = 44;

// Root mean square of each channel, in 16-bit sample units.
struct Levels {
    double left = 0.0;
    double right = 0.0;
};

class OpenAlOutputTest : public EngineTest {
protected:
    // A skip here leaves the test body unrun, but TearDown still runs, so it has to cope with an
    // output that was never opened. The listener and the tone are made after the mixer has its
    // output.
    void SetUp() override {
        EngineTest::SetUp();
        output = OpenAlOutput::OpenLoopback(kRate);
        if (!output) GTEST_SKIP() << "OpenAL Soft gives no loopback device here";
        AudioMixer::SetOutput(output);
        GameObject::Create("Ear")->AddComponent<AudioListener>();
        tone = AudioClip::FromWav("Tone", WriteTone());
    }

    // The mixer lets go of the output before this fixture drops its own pointer, and both happen
    // before the engine is torn down.
    void TearDown() override {
        AudioMixer::SetOutput(nullptr);
        output.reset();
        EngineTest::TearDown();
    }

    // Two seconds of a 440 Hz sine, mono.
    std::string WriteTone() {
        WavSpec spec;
        spec.frequency = kRate;
        spec.frames = kRate * 2;
        std::vector<std::uint8_t> bytes = WavWriter::Bytes(spec);
        for (int i = 0; i < spec.frames; ++i) {
            // The peak of 12000 stays well inside 16 bits. Two seconds hold exactly 880 periods,
            // so the looping clip joins its end to its start without a jump.
            const auto sample = std::int16_t(12000.0 * std::sin(2.0 * M_PI * 440.0 * i / kRate));
            // WAV samples are little-endian, low byte first, two bytes to a mono frame.
            bytes[kWavHeaderBytes + std::size_t(i) * 2] = std::uint8_t(sample & 0xFF);
            bytes[kWavHeaderBytes + std::size_t(i) * 2 + 1] = std::uint8_t((sample >> 8) & 0xFF);
        }
        std::string path = TempDir("clips") + "/Tone.wav";
        WavWriter::Write(path, bytes);
        return path;
    }

    // Position, clip and loop are set before Play. Looping keeps the tone sounding through several
    // calls of Listen, so a later silence comes from what the test did and not from the clip's
    // end.
    AudioSource& Play(const Vector3& at) {
        GameObject* object = GameObject::Create("Speaker");
        object->transform().SetPosition(at);
        auto* source = object->AddComponent<AudioSource>();
        source->clip = tone;
        source->loop = true;
        source->Play();
        return *source;
    }

    // A tenth of a second of what the device plays now, after what it buffered is let out.
    Levels Listen() {
        // The steps carry changes made by the test to the output. The first 2048 frames, about 43
        // ms, are thrown away since they may still hold sound from before the change.
        Step(2);
        output->Render(2048);
        const std::vector<std::int16_t> samples = output->Render(kRate / 10);
        Levels levels;
        // Samples alternate left and right, so each pass takes one frame of two. Squares are
        // summed per channel and then divided by the frame count, half the sample count.
        for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
            levels.left += double(samples[i]) * samples[i];
            levels.right += double(samples[i + 1]) * samples[i + 1];
        }
        const double frames = double(samples.size()) / 2.0;
        return {std::sqrt(levels.left / frames), std::sqrt(levels.right / frames)};
    }

    std::shared_ptr<OpenAlOutput> output;
    std::shared_ptr<AudioClip> tone;
};

TEST_F(OpenAlOutputTest, APlayingClipSoundsAndTheGlobalPauseOrTheBackgroundSilencesIt) {
    Play({0.0f, 0.0f, 2.0f});
    const Levels playing = Listen();
    // The thresholds are loose on purpose: well above dither when sounding, and below a hundredth
    // of the playing level when silent.
    EXPECT_GT(playing.left + playing.right, 500.0);
    AudioListener::SetPause(true);
    const Levels paused = Listen();
    // The device dithers its 16-bit output, so silence is a level or two, not zero.
    EXPECT_LT(paused.left + paused.right, (playing.left + playing.right) / 100.0);
    AudioListener::SetPause(false);
    const Levels resumed = Listen();
    EXPECT_GT(resumed.left + resumed.right, 500.0);
    // The global pause is already lifted here, so this silence is due to the suspended output
    // alone.
    output->Suspend(true);
    const Levels background = Listen();
    EXPECT_LT(background.left + background.right, (playing.left + playing.right) / 100.0);
    output->Suspend(false);
    const Levels back = Listen();
    EXPECT_GT(back.left + back.right, 500.0);
}

TEST_F(OpenAlOutputTest, AStoppedSourceFallsSilentAndVolumeScalesIt) {
    AudioSource& source = Play({0.0f, 0.0f, 2.0f});
    const Levels full = Listen();
    source.volume = 0.25f;
    const Levels quiet = Listen();
    // Comparing with the full level of the same source cancels out distance and panning, leaving
    // the volume of 0.25 as the expected ratio.
    EXPECT_NEAR(quiet.left / full.left, 0.25, 0.05);
    source.Stop();
    const Levels stopped = Listen();
    EXPECT_LT(stopped.left + stopped.right, (full.left + full.right) / 100.0);
    EXPECT_EQ(output->playingCount(), 0u);
}

// The listener faces +z with +x on its right, as the camera sees the world.
TEST_F(OpenAlOutputTest, ASourceOnOneSideIsLouderInThatChannel) {
    AudioSource& left = Play({-3.0f, 0.0f, 0.0f});
    const Levels fromLeft = Listen();
    EXPECT_GT(fromLeft.left, fromLeft.right * 1.5);
    // Stopped before the second source plays, otherwise both sides would sound and the comparison
    // would say nothing.
    left.Stop();
    Play({3.0f, 0.0f, 0.0f});
    const Levels fromRight = Listen();
    EXPECT_GT(fromRight.right, fromRight.left * 1.5);
}

}  // namespace
}  // namespace engine::testing
