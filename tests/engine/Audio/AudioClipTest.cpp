/*
 * Writes small WAV files into a temporary asset folder and loads them back by name through
 * Assets::Load, comparing what the clip reports with the values that went into the file. SetUp
 * makes the folder and boots the engine on it, Put stores bytes where a clip of that name is
 * looked for, and WavWriter supplies headers that are valid or broken in one chosen field. Later
 * cases cover oversized files, names that leave the audio folder, and clips created without a
 * file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Audio/AudioClip.h"
#include "Audio/WavHeader.h"
#include "Core/Asset.h"
#include "Core/Log.h"
#include "Core/SerializeContext.h"
#include "EngineTest.h"
#include "WavWriter.h"

namespace engine::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

class AudioClipTest : public EngineTest {
protected:
    std::string root;
    // The folder has to exist in root before BootWith receives it, and Put and PathOf build on the
    // same root, so a file put as "Mono8" is the one Load finds under that name.
    void SetUp() override {
        EngineTest::SetUp();
        root = TempDir("assets");
        BootWith(root);
    }
    std::string PathOf(const std::string& name) const { return root + "/Audio/" + name + ".wav"; }
    void Put(const std::string& name, const Bytes& bytes) const { WavWriter::Write(PathOf(name), bytes); }
};

TEST_F(AudioClipTest, TheHeaderGivesFormatAndLength) {
    struct Case {
        std::string name;
        WavSpec spec;
        double length;
    };
    // Each length is frames divided by frequency, for example 66150 / 44100 = 1.5 s, whatever the
    // channel count. FormatFarIn pushes the format chunk to byte 9022 (12 + 8 + 9001 + 1 pad), so
    // a reader cannot expect it near the start. OddData has 2205 frames of 3 bytes, 6615 in all,
    // and so ends with a pad byte.
    const std::vector<Case> cases = {
        {"Mono8", {.channels = 1, .frequency = 8000, .bits = 8, .frames = 4000}, 0.5},
        {"StereoAfterList", {.channels = 2, .frequency = 44100, .frames = 66150, .listChunkFirst = true}, 1.5},
        {"FormatFarIn", {.frequency = 22050, .frames = 11025, .listChunkFirst = true, .listChunkBytes = 9001}, 0.5},
        {"SixExtensible", {.channels = 6, .frequency = 48000, .frames = 48000, .extensible = true}, 1.0},
        {"OddData", {.channels = 3, .frequency = 11025, .bits = 8, .frames = 2205}, 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put(c.name, WavWriter::Bytes(c.spec));
        auto clip = Assets::Load<AudioClip>(c.name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name, c.name);
        EXPECT_NEAR(clip->lengthAsDouble(), c.length, 1e-9);
        EXPECT_EQ(clip->channels(), c.spec.channels);
        EXPECT_EQ(clip->frequency(), c.spec.frequency);
        EXPECT_EQ(clip->samples(), c.spec.frames);
    }
}

// Loading finds the file; the header is read when the clip is first asked about it.
TEST_F(AudioClipTest, ABrokenHeaderIsLoggedOnceNamingTheFileAndTheClipIsEmpty) {
    // With no frames this is just the 44-byte header: the format chunk's id is at 12, its size at
    // 16 and its fields at 20 to 35, then the data chunk's id at 36 and size at 40. The edits
    // below rely on these offsets.
    const Bytes good = WavWriter::Bytes({.frames = 0});
    auto edited = [&](const std::function<void(Bytes&)>& edit) {
        Bytes b = good;
        edit(b);
        return b;
    };
    struct Case {
        std::string name;
        Bytes bytes;
        std::string reason;
    };
    // Each entry breaks one thing so that one reason fits. NoChannels sets its own block size
    // because the derived one would be 0 too, and Truncated keeps 76 of the 200 data bytes its
    // header announces.
    const std::vector<Case> cases = {
        {"Empty", {}, "not a RIFF/WAVE file"},
        {"NotRiff", edited([](Bytes& b) { b[3] = 'X'; }), "not a RIFF/WAVE file"},
        {"Float", WavWriter::Bytes({.format = 3, .bits = 16}), "not PCM (format 3)"},
        {"FloatExtensible", WavWriter::Bytes({.format = 3, .extensible = true}), "not PCM (format 3)"},
        {"TwentyFourBits", WavWriter::Bytes({.bits = 24}), "24 bits per sample"},
        {"NoChannels", WavWriter::Bytes({.channels = 0, .blockAlign = 2}), "no channels"},
        {"NoRate", WavWriter::Bytes({.frequency = 0}), "a sample rate of 0"},
        {"BadBlock", WavWriter::Bytes({.channels = 2, .blockAlign = 2}), "a block of 2 bytes"},
        {"ShortFormat", edited([](Bytes& b) { b[16] = 14; }), "the format chunk is too short"},
        {"Truncated",
         [] {
             Bytes b = WavWriter::Bytes({.frames = 100});
             b.resize(120);
             return b;
         }(),
         "the \"data\" chunk runs past the end of the file"},
        {"NoData", edited([](Bytes& b) { b.resize(36); }), "no data chunk"},
        {"NoFormat", edited([](Bytes& b) { b.erase(b.begin() + 12, b.begin() + 36); }),
         "the data chunk comes before the format chunk"},
        {"OnlyRiff", edited([](Bytes& b) { b.resize(12); }), "no format chunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put(c.name, c.bytes);
        Debug::ClearCapture();
        auto clip = Assets::Load<AudioClip>(c.name);
        ASSERT_TRUE(clip);
        // Nothing may be logged by loading alone; the first question below is what reads the
        // header.
        EXPECT_TRUE(Debug::Captured().empty());
        EXPECT_EQ(clip->length(), 0.0f);
        EXPECT_EQ(clip->channels(), 0);
        EXPECT_EQ(clip->samples(), 0);
        const std::vector<LogLine> lines = Debug::Captured();
        // Three questions were asked of the clip, yet one line is expected, so the failed read
        // must be remembered and not repeated per call.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].type, LogType::Error);
        EXPECT_NE(lines[0].text.find("Audio: " + PathOf(c.name) + ": " + c.reason), std::string::npos) << lines[0].text;
    }
}

TEST_F(AudioClipTest, AFileLargerThanAClipMayBeIsRefusedUnread) {
    Bytes header = WavWriter::Bytes({.frames = 0});
    const std::uint32_t data = WavHeader::kMaxFileBytes;
    // Writes the data size little-endian over bytes 40 to 43, so the header agrees with the
    // enlarged file and the size limit is the only reason left to refuse it.
    for (int i = 0; i < 4; ++i) header[40 + i] = std::uint8_t(data >> (8 * i));
    Put("Huge", header);
    // Grows the file to the limit plus the 44 header bytes without building that much data in
    // memory.
    std::filesystem::resize_file(PathOf("Huge"), header.size() + data);
    auto clip = Assets::Load<AudioClip>("Huge");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 0);
    EXPECT_TRUE(Logged("Audio: " + PathOf("Huge") + ": a file of " + std::to_string(header.size() + data) +
                       " bytes, more than the 67108864 a clip may hold"));
}

TEST_F(AudioClipTest, NamesStayInsideTheAudioFolder) {
    Put("Music/Theme", WavWriter::Bytes({}));
    // This file really exists one level above the audio folder, so the throws below come from the
    // name and not from a file that cannot be found.
    WavWriter::Write(root + "/Outside.wav", WavWriter::Bytes({}));
    EXPECT_TRUE(Assets::Load<AudioClip>("Music/Theme"));
    EXPECT_FALSE(Assets::Load<AudioClip>("Missing"));
    // A well-formed name without a file gives an empty result, whereas a name that climbs out, is
    // absolute or is empty throws. "Music/../../Outside" starts in a real subfolder and still ends
    // outside.
    for (const std::string name : {"../Outside", "Music/../../Outside", "/etc/passwd", ""}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(Assets::Load<AudioClip>(name), AssetError);
    }
}

TEST_F(AudioClipTest, AClipMadeInCodeHasExactlyItsLength) {
    auto clip = AudioClip::Create("Beep", 1.25f);
    EXPECT_EQ(clip->name, "Beep");
    EXPECT_EQ(clip->length(), 1.25f);
    // 1.25 s at 44100 samples per second is 55125, so a clip made without a file counts at that
    // rate.
    EXPECT_EQ(clip->samples(), 55125);

    EXPECT_EQ(AudioClip::Create("Backwards", -1.0f)->length(), 0.0f);
    EXPECT_TRUE(Logged("AudioClip \"Backwards\": a length of -1"));
}

}  // namespace
}  // namespace engine::testing
