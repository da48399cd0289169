/*
 * Drives audio sources without a sound device: the null back end records every play and keeps the
 * list of live voices, and the tests read both. Time moves only when a test steps frames, so a
 * clip's end can be pinned to an exact frame. A source plays its own clip as a single voice that
 * restarts, while one-shots pile up beside it; volume, pause and stop act on both kinds. Switching
 * off or destroying the object silences it.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/audio.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

using engine::AudioChannel;
using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using engine::NullAudioBackend;

constexpr double kStep = 1.0 / 60.0;

// A clip of silence `seconds` long at 22.05 kHz.
std::shared_ptr<const AudioClip> ClipOf(const char* name, double seconds) {
    // Lengths become whole sample frames, so 0.5 s is 11025. Rounding keeps a product that lands
    // just below a whole number from losing a frame.
    return AudioClip::Silent(name, static_cast<int>(std::lround(seconds * 22050.0)));
}

// A headless world with one audio object, stepped at 60 frames a second like the runtime's fixed step.
class AudioSourceTest : public testing::Test {
protected:
    // Members are built in this order, and the object is created without naming a world, so the
    // world must come first.
    engine::World world;
    GameObject& object = GameObject::Create("AudioMgr");
    AudioSource& source = object.AddComponent<AudioSource>();

    NullAudioBackend& Recorder() { return *engine::Audio().Recorder(); }
    // Audio is ticked between update and late update with the world's own clock; sound time stands
    // still unless this is called.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.BeginFrame(kStep);
            world.RunUpdate();
            engine::Audio().Tick(world.Time());
            world.RunLateUpdate();
            world.EndFrame();
        }
    }
};

TEST_F(AudioSourceTest, OneShotEndsAfterItsLengthOnTheSteppedClock) {
    source.PlayOneShot(ClipOf("shot", 0.5));
    EXPECT_TRUE(source.IsPlaying());
    Frames(29);  // 0.483 s
    EXPECT_TRUE(source.IsPlaying());
    Frames(1);  // 0.5 s: the clip has played out
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(Recorder().LiveVoices().empty());
}

TEST_F(AudioSourceTest, PlayRecordsClipVolumeLoopChannelAndTime) {
    Frames(6);
    source.SetClip(ClipOf("bgm", 2.0));
    source.SetVolume(0.7f);
    source.SetLoop(true);
    source.SetChannel(AudioChannel::Music);
    source.Play();
    source.PlayOneShot(ClipOf("coin", 0.2), 0.5f);
    ASSERT_EQ(Recorder().History().size(), 2u);
    const NullAudioBackend::PlayRecord& music = Recorder().History()[0];
    EXPECT_EQ(music.clip, "bgm");
    EXPECT_FLOAT_EQ(music.volume, 0.7f);
    EXPECT_TRUE(music.loop);
    EXPECT_FALSE(music.oneShot);
    EXPECT_EQ(music.channel, AudioChannel::Music);
    // Six frames were stepped before the play, so the record should show the clock at that moment,
    // 0.1 s.
    EXPECT_NEAR(music.timeSeconds, 6 * kStep, 1e-6);
    const NullAudioBackend::PlayRecord& coin = Recorder().History()[1];
    EXPECT_TRUE(coin.oneShot);
    EXPECT_FALSE(coin.loop);
    EXPECT_FLOAT_EQ(coin.volume, 0.35f);  // the source's volume times the one-shot's scale
    EXPECT_EQ(Recorder().PlayCount("bgm"), 1);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingUntilStopped) {
    source.SetClip(ClipOf("rotor", 0.25));
    source.SetLoop(true);
    source.Play();
    // 120 frames are 2 s, eight times the clip's length, so only looping can keep it audible.
    Frames(120);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(Recorder().IsAudible("rotor"));
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(Recorder().IsAudible("rotor"));
}

TEST_F(AudioSourceTest, PlayRestartsTheClipWhileOneShotsOverlap) {
    source.SetClip(ClipOf("run", 0.5));
    source.Play();
    Frames(20);
    source.Play();  // from the start again: one voice, full length ahead
    EXPECT_EQ(Recorder().LiveVoices().size(), 1u);
    // The clip is now 49 frames past its first start and would have ended at 30. It still plays
    // because the restart left it at 29 of 30.
    Frames(29);
    EXPECT_TRUE(source.IsPlaying());

    source.PlayOneShot(ClipOf("mg", 1.0));
    source.PlayOneShot(ClipOf("mg", 1.0));
    EXPECT_EQ(Recorder().LiveVoices().size(), 3u);
    source.Stop();  // the clip and both one-shots
    EXPECT_TRUE(Recorder().LiveVoices().empty());
}

TEST_F(AudioSourceTest, PauseHoldsTheRemainingTime) {
    source.SetClip(ClipOf("warning", 0.5));
    source.Play();
    // Half of the clip's 30 frames play here. The 300 paused frames must not count, so 14 more
    // leave it running at 29 and one more ends it.
    Frames(15);
    source.Pause();
    // A source paused by itself reports that it isn't playing; one held by the listener pause, in
    // the next test, still does.
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    Frames(300);
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    Frames(14);
    EXPECT_TRUE(source.IsPlaying());
    Frames(1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEverySourceAndVoicesStartedDuringItWait) {
    AudioSource& other = GameObject::Create("Other").AddComponent<AudioSource>();
    source.PlayOneShot(ClipOf("a", 0.5));
    engine::Audio().SetListenerPaused(true);
    other.PlayOneShot(ClipOf("b", 0.5));
    EXPECT_FALSE(Recorder().IsAudible("a"));
    EXPECT_FALSE(Recorder().IsAudible("b"));
    Frames(120);
    EXPECT_TRUE(source.IsPlaying());  // held, not ended
    EXPECT_TRUE(other.IsPlaying());
    engine::Audio().SetListenerPaused(false);
    EXPECT_TRUE(Recorder().IsAudible("a"));
    EXPECT_TRUE(Recorder().IsAudible("b"));
    // One sound began before the pause and one during it, yet neither used up any time, so both
    // need their full 30 frames and end together.
    Frames(30);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(other.IsPlaying());
}

TEST_F(AudioSourceTest, VolumeAppliesAtOnceToEverythingPlayingAndIsClamped) {
    source.SetClip(ClipOf("loop", 1.0));
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(ClipOf("shot", 1.0), 0.5f);
    source.SetVolume(0.0f);  // the kill-cam's mute
    for (const auto& v : Recorder().LiveVoices()) EXPECT_FLOAT_EQ(v.volume, 0.0f);
    EXPECT_FALSE(Recorder().IsAudible("loop"));
    // Muting left the voices alive, and the one-shot returns at 0.8 * 0.5 = 0.4. Its scale must be
    // stored apart from the volume, because a scale multiplied into a volume of 0 would be lost.
    source.SetVolume(0.8f);
    EXPECT_FLOAT_EQ(Recorder().LiveVoices()[0].volume, 0.8f);
    EXPECT_FLOAT_EQ(Recorder().LiveVoices()[1].volume, 0.4f);

    struct Case {
        float in;
        float out;
    };
    // Finite values are clamped to the range 0 to 1, but infinity gives silence where a simple
    // clamp would give full volume, and NaN is treated the same way.
    const Case cases[] = {{1.5f, 1.0f},
                          {-2.0f, 0.0f},
                          {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                          {std::numeric_limits<float>::infinity(), 0.0f},
                          {0.25f, 0.25f}};
    for (const Case& c : cases) {
        source.SetVolume(c.in);
        EXPECT_FLOAT_EQ(source.Volume(), c.out) << c.in;
    }
}

TEST_F(AudioSourceTest, ClipLengthAndAChangedClipStopsTheOldOne) {
    EXPECT_EQ(source.ClipLengthSeconds(), 0.0);
    source.Play();  // no clip: nothing, quietly
    EXPECT_TRUE(Recorder().History().empty());
    source.SetClip(ClipOf("win", 1.5));
    EXPECT_NEAR(source.ClipLengthSeconds(), 1.5, 1e-4);
    source.Play();
    source.PlayOneShot(ClipOf("coin", 1.0));
    // Changing the clip stops the voice playing the old one but starts nothing, so the one-shot is
    // the sole voice left.
    source.SetClip(ClipOf("fail", 1.0));
    ASSERT_EQ(Recorder().LiveVoices().size(), 1u);
    EXPECT_EQ(Recorder().LiveVoices()[0].clip, "coin");  // one-shots are not the source's clip
}

TEST_F(AudioSourceTest, DisabledOrInactiveSourcesPlayNothingAndDeactivationStopsSound) {
    source.SetClip(ClipOf("loop", 1.0));
    source.SetLoop(true);
    source.Play();
    object.SetActive(false);
    EXPECT_TRUE(Recorder().LiveVoices().empty());
    engine::LogCapture log;
    source.Play();
    source.PlayOneShot(ClipOf("shot", 0.1));
    // The count of one is the play made before deactivation; the two refused calls add no record.
    EXPECT_EQ(Recorder().History().size(), 1u);
    EXPECT_EQ(log.Count("is disabled or inactive"), 1);  // warned once, not per call
    // Reactivating doesn't bring the loop back by itself. With the object active again, the
    // disabled component alone is enough to refuse the play, so the history stays at one.
    object.SetActive(true);
    source.SetEnabled(false);
    source.Play();
    EXPECT_EQ(Recorder().History().size(), 1u);
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsItsSounds) {
    GameObject& gun = GameObject::Create("Gun");
    // At 5 s the clip can't have run out in the single frame stepped below, so silence there can
    // only come from the destruction.
    gun.AddComponent<AudioSource>().PlayOneShot(ClipOf("shot", 5.0));
    ASSERT_EQ(Recorder().LiveVoices().size(), 1u);
    engine::Destroy(&gun);
    Frames(1);
    EXPECT_TRUE(Recorder().LiveVoices().empty());
}

TEST_F(AudioSourceTest, ACopiedSourceTakesTheSettingsButNotTheSound) {
    source.SetClip(ClipOf("heli", 1.0));
    source.SetVolume(0.3f);
    source.SetLoop(true);
    source.Play();
    GameObject& copy = engine::Instantiate(object);
    AudioSource* copied = copy.GetComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    // The copy refers to the same clip object, and its volume and loop flag match, but no voice
    // starts for it.
    EXPECT_EQ(copied->Clip(), source.Clip());
    EXPECT_FLOAT_EQ(copied->Volume(), 0.3f);
    EXPECT_TRUE(copied->IsLooping());
    EXPECT_FALSE(copied->IsPlaying());
    // Stopping the copy must not reach the original's voice, so each source has to keep track of
    // its own.
    copied->Stop();
    EXPECT_TRUE(source.IsPlaying());
}

TEST(AudioSystem, HeadlessRunsUseTheNullBackEndAndSayWhy) {
    engine::World world;
    // Capturing starts before the back end is opened, because the reason for choosing the silent
    // one is logged during that call.
    engine::LogCapture log;
    engine::Audio().UseBackend(engine::OpenAudioBackend({.windowed = false}));
    EXPECT_NE(engine::Audio().Recorder(), nullptr);
    EXPECT_TRUE(log.Contains("headless"));
    engine::Audio().SetListenerPaused(true);
    engine::Audio().UseBackend(nullptr);  // null selects the recorder again; the pause carries over
    // The recorder is fetched again after the swap, since a pointer taken earlier would belong to
    // the replaced back end.
    ASSERT_NE(engine::Audio().Recorder(), nullptr);
    EXPECT_TRUE(engine::Audio().Recorder()->IsListenerPaused());
}

}  // namespace
