/*
 * Plays generated tones through the mixer back end and checks them by voice id: Start hands out an
 * id, IsActive polls it, and Stop ends it. Playback runs in real time, so the tests sleep past a
 * clip's length and pass the same span to Tick. The fixture opens a new back end for each of its
 * tests. The last two tests leave the fixture and call engine::OpenAudioBackend, where the
 * SDL_AUDIODRIVER variable steers which back end comes back.
 */
#include "engine/audio/mixer_audio_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

using engine::AudioClip;
using engine::MixerAudioBackend;

// SDL's dummy driver is a real device that plays into nowhere in real time: the mixer path runs headless.
class MixerAudioBackendTest : public testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when audio is initialised, so it has to be set before Open; the
        // final 1 overwrites a value that is already there.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string whyNot;
        mixer = MixerAudioBackend::Open(whyNot);
        // A skip in SetUp keeps the test body from running, so the tests can use mixer without a
        // null check.
        if (!mixer) GTEST_SKIP() << "no SDL audio driver: " << whyNot;
    }
    // Waits (up to two seconds of real time) for a voice to end.
    bool EndsWithin(engine::VoiceId voice) {
        for (int i = 0; i < 200 && mixer->IsActive(voice); ++i) {
            SDL_Delay(10);
            mixer->Tick(0.01);
        }
        return !mixer->IsActive(voice);
    }
    std::unique_ptr<MixerAudioBackend> mixer;
};

// Builds a mono clip; a fractional sample count is cut off, so 0.05 s at 22050 Hz gives 1102
// samples.
std::shared_ptr<const AudioClip> Tone(const char* name, double seconds, int rate = 22050) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * rate));
    // A sawtooth 50 samples long, rising from -10000 to 9600, which stays inside the 16-bit range.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>((i % 50) * 400 - 10000);
    return std::make_shared<const AudioClip>(name, rate, 1, std::move(samples));
}

TEST_F(MixerAudioBackendTest, AShortClipPlaysAndEnds) {
    const engine::VoiceId voice = mixer->Start(Tone("click", 0.05), {});
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(mixer->IsActive(voice));
    EXPECT_TRUE(EndsWithin(voice));
    mixer->Stop(voice);  // a finished voice is ignored
}

TEST_F(MixerAudioBackendTest, LoopsPausesAndStopsAreHeld) {
    const engine::VoiceId loop = mixer->Start(Tone("rotor", 0.05), {.loop = true});
    mixer->SetPaused(loop, true);
    const engine::VoiceId shot = mixer->Start(Tone("shot", 0.05), {.volume = 0.5f});
    // Three times the 50 ms clip, so the unlooped shot has time to finish while the paused loop
    // must not.
    SDL_Delay(150);
    mixer->Tick(0.15);
    EXPECT_TRUE(mixer->IsActive(loop));  // paused and looping: still there
    mixer->SetPaused(loop, false);
    SDL_Delay(150);
    EXPECT_TRUE(mixer->IsActive(loop));
    EXPECT_FALSE(mixer->IsActive(shot));
    mixer->Stop(loop);
    EXPECT_FALSE(mixer->IsActive(loop));
}

TEST_F(MixerAudioBackendTest, VoicesStartedUnderTheListenerPauseWaitForIt) {
    mixer->SetListenerPaused(true);
    const engine::VoiceId voice = mixer->Start(Tone("late", 0.05), {});
    SDL_Delay(150);
    mixer->Tick(0.15);
    EXPECT_TRUE(mixer->IsActive(voice));
    mixer->SetListenerPaused(false);
    EXPECT_TRUE(EndsWithin(voice));
}

TEST_F(MixerAudioBackendTest, ChannelsGrowWithDemandAndRefuseBeyondTheCap) {
    const auto clip = Tone("mg", 0.5);
    engine::LogCapture log;
    int started = 0;
    // Looping voices never end by themselves, so no channel frees up during the 300 starts: 256
    // get an id and the other 44 get 0.
    for (int i = 0; i < 300; ++i) started += mixer->Start(clip, {.loop = true}) != 0 ? 1 : 0;
    EXPECT_EQ(started, 256);
    EXPECT_EQ(mixer->ChannelCount(), 256);
    EXPECT_EQ(log.Count("mixer channels busy"), 1);  // once per overload, not once per dropped shot
}

TEST_F(MixerAudioBackendTest, ClipsOfAnyRateAndChannelCountConvertToTheDevice) {
    // 9600 samples over two channels are 4800 frames, or 0.1 s at 48000 Hz.
    const auto stereo =
        std::make_shared<const AudioClip>("stereo", 48000, 2, std::vector<std::int16_t>(9600, 1000));
    const engine::VoiceId a = mixer->Start(stereo, {});
    const engine::VoiceId b = mixer->Start(AudioClip::Silent("one frame"), {});
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_TRUE(EndsWithin(a));
    EXPECT_TRUE(EndsWithin(b));
}

TEST(MixerFallback, WindowedRunsGetTheMixerWhenADeviceOpens) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::LogCapture log;
    std::unique_ptr<engine::AudioBackend> backend = engine::OpenAudioBackend({.windowed = true});
    ASSERT_NE(backend, nullptr);
    // Either back end is accepted, because SDL may lack the dummy driver, but the silent one must
    // have logged its warning.
    if (std::string(backend->Name()) == "null") {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "no audio device"));
    } else {
        EXPECT_STREQ(backend->Name(), "SDL_mixer");
    }
}

TEST(MixerFallback, AnUnknownDriverFallsBackToTheNullBackEnd) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::LogCapture log;
    std::unique_ptr<engine::AudioBackend> backend = engine::OpenAudioBackend({.windowed = true});
    // Restored before the assertions: a failing ASSERT_NE returns at once and would leave the bad
    // driver name to later tests in this process.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_NE(backend, nullptr);
    EXPECT_STREQ(backend->Name(), "null");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "runs silent"));
}

}  // namespace
