/*
 * Checks how sound files become 16-bit PCM clips, starting with telling WAV from MP3 by the
 * leading bytes. Well-formed input comes from a small WAV writer and from the game's content
 * folder; bad input is made by cutting and overwriting those same bytes. Decoding never answers
 * with null in these tests: what can't be decoded becomes one silent frame plus a warning naming
 * the clip. Success therefore has to be judged by the log and the length, not by the pointer.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/log.h"
#include "tests/engine/audio/wav_writer.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::AudioFormat;
using engine::DecodeAudioClip;

// Opened in binary mode so that no byte is translated. A file that can't be opened gives an empty
// string, which the callers check for before going on.
std::string ReadContent(const std::string& file) {
    std::ifstream in(testing_support::SourceDir() / "content" / "Sound" / file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Borrows the string's memory, so the string must outlive the call that uses the view.
std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(AudioClip, FormatIsToldFromTheBytesNotTheName) {
    struct Case {
        std::string bytes;
        AudioFormat format;
    };
    // An MPEG frame starts with 11 set bits, then version and layer. FB is 1111 1011, version bits
    // 11 and layer bits 01, which is MPEG-1 layer III; F3 changes the version bits to 10 for
    // MPEG-2; FD has layer bits 10, which is layer II. In the third byte, the high half of F0 is
    // 1111, a bit-rate index the standard forbids.
    const Case cases[] = {
        {audio_test::MakeWav(8000, 1, 16, audio_test::Pcm16({1, 2})), AudioFormat::Wav},
        {std::string("ID3\x04\x00\x00\x00\x00\x00\x00", 10), AudioFormat::Mp3},
        {std::string("\xFF\xFB\x90\x64", 4), AudioFormat::Mp3},      // MPEG-1 layer III frame header
        {std::string("\xFF\xF3\x30\xC4", 4), AudioFormat::Mp3},      // MPEG-2 layer III (22.05 kHz)
        {std::string("\xFF\xFD\x90\x64", 4), AudioFormat::Unknown},  // layer II is not ours
        {std::string("\xFF\xFB\xF0\x64", 4), AudioFormat::Unknown},  // "bad" bit-rate index
        {"RIFF\x10\x00\x00\x00"
         "AVI LIST",
         AudioFormat::Unknown},
        {"OggS", AudioFormat::Unknown},
        {"", AudioFormat::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(engine::DetectAudioFormat(Bytes(c.bytes)), c.format);
    }
}

TEST(AudioClip, WavSamplesArriveAsSixteenBitPcmWithTheirRateAndChannels) {
    // Samples are interleaved, so four values in two channels make two frames, and the length is 2
    // / 8000 s, not 4 / 8000 s. The values include both ends of the 16-bit range to show that they
    // pass through unscaled.
    const auto stereo = DecodeAudioClip(
        "stereo", audio_test::MakeWav(8000, 2, 16, audio_test::Pcm16({100, -100, 32767, -32768})));
    ASSERT_EQ(stereo->Channels(), 2);
    EXPECT_EQ(stereo->SampleRate(), 8000);
    EXPECT_EQ(stereo->FrameCount(), 2);
    EXPECT_EQ(stereo->Samples(), (std::vector<std::int16_t>{100, -100, 32767, -32768}));
    EXPECT_DOUBLE_EQ(stereo->LengthSeconds(), 2.0 / 8000.0);

    // 8-bit WAV is unsigned around 128: 128 is silence, 255 near full scale.
    const auto eight =
        DecodeAudioClip("eight", audio_test::MakeWav(11025, 1, 8, std::string("\x80\xFF\x00", 3)));
    // The bounds leave room for the exact scaling: (255 - 128) * 256 is 32512 and (0 - 128) * 256
    // is -32768, and both satisfy the checks below.
    ASSERT_EQ(eight->FrameCount(), 3);
    EXPECT_EQ(eight->Samples()[0], 0);
    EXPECT_GT(eight->Samples()[1], 32000);
    EXPECT_LE(eight->Samples()[2], -32000);
}

TEST(AudioClip, GeneratedWavAndMp3ContentDecodeToTheirLength) {
    struct Case {
        const char* file;
        double minSeconds;
        double maxSeconds;
    };
    const Case cases[] = {
        {"enemy_sound_Rp_explode5.wav", 1.0, 1.3}, {"gun_sound_Rp_sniper_awm.wav", 0.8, 1.5},
        {"ui_sound_Rp_getcoins.mp3", 0.2, 0.8},    {"enemy_boss_sound_Rp_helicopter.mp3", 1.8, 2.3},
        {"bgm_sound_Rp_main1.mp3", 15.0, 20.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string bytes = ReadContent(c.file);
        ASSERT_FALSE(bytes.empty()) << "missing generated clip";
        // A failed decode still returns a clip, so the log is watched as well as the clip's own
        // numbers.
        engine::LogCapture log;
        const auto clip = DecodeAudioClip(c.file, bytes);
        EXPECT_FALSE(log.Contains(engine::LogLevel::Warn, "could not be decoded"));
        EXPECT_EQ(clip->SampleRate(), 22050);
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_GE(clip->LengthSeconds(), c.minSeconds);
        EXPECT_LE(clip->LengthSeconds(), c.maxSeconds);
    }
}

TEST(AudioClip, BadBytesGiveOneSilentFrameAndAWarningNamingTheClip) {
    const std::string wav = audio_test::MakeWav(22050, 1, 16, audio_test::Pcm16({1, 2, 3, 4}));
    const std::string mp3 = ReadContent("ui_sound_Rp_button.mp3");
    ASSERT_FALSE(mp3.empty());
    // The edits rely on the plain WAV layout from MakeWav: codec id at byte 20, sample rate in the
    // four bytes from 24, and the data chunk from 36. Cutting at 12 keeps just the RIFF header,
    // and cutting at 36 drops the samples.
    std::string badFormat = wav;
    badFormat[20] = 0x55;  // an unknown codec id
    std::string zeroRate = wav;
    zeroRate.replace(24, 4, std::string(4, '\0'));
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"text", "this is not a sound"},
        {"wav header only", wav.substr(0, 12)},
        {"wav without data chunk", wav.substr(0, 36)},
        {"unknown codec", badFormat},
        {"zero sample rate", zeroRate},
        {"id3 tag then nothing", std::string("ID3\x04\x00\x00\x00\x00\x00\x00", 10)},
        {"mpeg header then garbage", std::string("\xFF\xFB\x90\x64", 4) + std::string(64, '\x01')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        const auto clip = DecodeAudioClip("broken_clip", c.bytes);
        EXPECT_EQ(clip->Name(), "broken_clip");
        // Callers get a playable clip whatever the bytes were: one frame, silent, under the
        // requested name.
        EXPECT_EQ(clip->FrameCount(), 1);
        EXPECT_EQ(clip->Samples()[0], 0);
        EXPECT_EQ(log.Count("'broken_clip' could not be decoded"), 1);
    }
}

TEST(AudioClip, TruncatedOrScrambledRealFilesNeverCrashTheDecoder) {
    // The bytes come from bundles on disk; a bad download must cost a sound, not the process.
    std::mt19937 rng(7);
    const std::string sources[] = {ReadContent("ui_sound_Rp_upgrade.mp3"),
                                   ReadContent("skin_sound_Rp_equiped.wav")};
    for (const std::string& source : sources) {
        ASSERT_FALSE(source.empty());
        for (int round = 0; round < 60; ++round) {
            // The length falls between 0 and one less than the full size, so every round loses at
            // least one byte. The modulo needs a source that isn't empty, hence the assert above.
            std::string bytes = source.substr(0, rng() % source.size());
            for (int flips = 0; flips < 8 && bytes.size() > 12; ++flips) {
                // The first 12 bytes are left alone so that a WAV still looks like one and the
                // damage reaches the chunk parsing behind the header. The size check in the loop
                // also keeps this modulo from dividing by zero.
                bytes[12 + rng() % (bytes.size() - 12)] = static_cast<char>(rng());
            }
            const auto clip = DecodeAudioClip("fuzzed", bytes);
            ASSERT_NE(clip, nullptr);
            EXPECT_GE(clip->FrameCount(), 1);
            EXPECT_TRUE(clip->Channels() == 1 || clip->Channels() == 2);
        }
    }
}

}  // namespace
