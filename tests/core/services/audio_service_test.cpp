// The audio service on the recording back end: what plays, at what volume, and when actions follow sounds.
#include <set>

#include <nlohmann/json.hpp>

#include "core/notifications/app_notifications.h"
#include "core/services/audio_service.h"
#include "engine/audio/audio.h"
#include "engine/audio/null_audio_backend.h"
#include "tests/support/service_fixture.h"

namespace game {
namespace {

using engine::AudioClip;

// The rate of 1000 makes one sample equal one millisecond, so 0.25 s gives 250 samples. The
// non-zero sample value sets these clips apart from silence.
std::shared_ptr<const AudioClip> ClipOf(const std::string& name, double seconds) {
    const int rate = 1000;
    return std::make_shared<AudioClip>(
        name, rate, 1, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * rate), 100));
}

// The service is a singleton, so it is reset on both sides of each test. The clip source installed
// here captures the fixture, and the destructor resets the service while the members that source
// uses still exist.
class AudioTest : public testing::ServiceTest {
protected:
    AudioTest() {
        AudioService::ResetForTests();
        GlobalState::IsSoundOn = true;
        GlobalState::IsMusicOn = true;
        // The source normally answers inside the request itself, so a whole chain of loads can
        // finish before the call that began it returns. A name in `failing` is answered with null
        // at once, even when `holdArrivals` is set.
        audio().SetClipSource(
            [this](const std::string& path, const std::string& name, engine::Object*, AudioClipDone done) {
                requested.push_back(path);
                if (failing.count(name) != 0) {
                    done(nullptr);
                } else if (!holdArrivals) {
                    // The two lengths matter to the timing tests: 0.5 s for the win sound, 0.25 s
                    // for the others.
                    done(ClipOf(name, name == "battle_sound_Rp_win" ? 0.5 : 0.25));
                } else {
                    // Both values are captured by copy because the parameters are references that
                    // may be gone when a test delivers the clip later.
                    held.push_back([done, name] { done(ClipOf(name, 1.0)); });
                }
            });
    }
    ~AudioTest() override { AudioService::ResetForTests(); }

    static AudioService& audio() { return AudioService::Instance(); }
    engine::NullAudioBackend& recorder() { return *engine::Audio().Recorder(); }
    // The world moves first, so the audio tick sees the new time and can end the voices whose
    // clips ran out within that frame.
    void Frames(double seconds, int count) {
        for (int i = 0; i < count; ++i) {
            Step(seconds);
            engine::Audio().Tick(world.Time());
        }
    }

    std::vector<std::string> requested;
    std::set<std::string> failing;
    bool holdArrivals = false;
    std::vector<std::function<void()>> held;
};

const std::string kAudioFinish(AppNotification::LoadAudioFinish);

// With the source answering at once, no frames are needed: loading, music start and notification
// all happen inside `Initialization()`.
TEST_F(AudioTest, AllFiftyClipsArriveThenTheMenuMusicStartsAndTheFinishIsSentOnce) {
    int musicPlaysAtFinish = -1;
    auto log = testing::Listen({kAudioFinish});
    // The count is taken at the moment of the notification, not afterwards, which proves the
    // order: the music is already playing when listeners hear of the finish. The initial -1 would
    // remain if nothing were heard.
    log->onHeard = [&](INotification&) {
        musicPlaysAtFinish = recorder().PlayCount(AudioService::kMenuMusic);
    };
    audio().Initialization();
    EXPECT_EQ(log->Count(kAudioFinish), 1);
    EXPECT_EQ(musicPlaysAtFinish, 1);
    EXPECT_EQ(audio().ClipsLoaded(), 50);
    ASSERT_EQ(requested.size(), 51u);  // the 50 clips, then the menu music
    EXPECT_EQ(requested.front(), "Assets.Pro_ca_ject.Sound.ui_sound_Rp_button.mp3");
    // The mp3 names are asked for before the wav names, so index 41 falls among the wav files.
    EXPECT_EQ(requested[41], "Assets.Pro_ca_ject.Sound.enemy_sound_Rp_killcombo2.wav");
    EXPECT_EQ(requested.back(), "Assets.Pro_ca_ject.Sound.bgm_sound_Rp_main1.mp3");
    EXPECT_EQ(recorder().History().back().channel, engine::AudioChannel::Music);
    EXPECT_TRUE(recorder().History().back().loop);
    // The pool is filled up front, before any one-shot has been asked for.
    EXPECT_EQ(audio().PooledSourceCount(), 10u);
}

TEST_F(AudioTest, AClipThatFailsIsLoggedCountedAndPlaysSilence) {
    failing = {"ui_sound_Rp_button", "battle_sound_Rp_galil"};
    auto log = testing::Listen({kAudioFinish});
    engine::LogCapture capture;
    audio().Initialization();
    // A failed clip has to count as arrived. Otherwise the total would stop at 48 and whoever
    // waits for the finish would wait forever.
    EXPECT_EQ(log->Count(kAudioFinish), 1);  // the first load still ends
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warn, "\"ui_sound_Rp_button\" did not load"));
    EXPECT_FALSE(audio().HasClip("ui_sound_Rp_button"));
    // `GetClip` answers with a one-frame clip instead of null, so callers need no null check.
    // `HasClip` is the way to tell that the real one is absent.
    EXPECT_EQ(audio().GetClip("ui_sound_Rp_button")->FrameCount(), 1);  // silent
    audio().PlaySound("ui_sound_Rp_button");
    EXPECT_EQ(recorder().PlayCount("ui_sound_Rp_button"), 1);
}

TEST_F(AudioTest, SoundAndOneShotGatesFollowTheSwitches) {
    struct Case {
        bool soundOn, remoteSilenced, review;
        bool oneShotPlays, namedPlays;
    };
    const Case cases[] = {
        {true, false, false, true, true},
        {true, false, true, false, true},  // review mode silences only the pooled one-shots
        {true, true, false, false, false},
        {false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.soundOn << c.remoteSilenced << c.review);
        GlobalState::IsSoundOn = c.soundOn;
        // The two remote values point in opposite directions: 0 in the sound control silences,
        // while 1 in the mark control turns review mode on.
        GlobalState::RemoteConfig =
            nlohmann::json{{"remote_config_Game_Varrowin_sound_control", c.remoteSilenced ? 0 : 1},
                           {"remote_config_Game_Varrowin_mark_control", c.review ? 1 : 0}};
        // Each row starts from an empty history and a stopped named source. The named sound loops,
        // so without the stop it would still be playing from the row before.
        recorder().ClearHistory();
        audio().StopAllSounds();
        audio().StopNamed("battle_sound_Rp_run");
        audio().PlaySound("ui_sound_Rp_select");
        const bool named = audio().PlayNamed("battle_sound_Rp_run", true);
        EXPECT_EQ(recorder().PlayCount("ui_sound_Rp_select") == 1, c.oneShotPlays);
        EXPECT_EQ(named, c.namedPlays);
        EXPECT_EQ(recorder().PlayCount("battle_sound_Rp_run") == 1, c.namedPlays);
    }
}

// There is no `Initialization()` here, so the boss music is not preloaded and `PlayBgm` has to
// fetch its clip itself.
TEST_F(AudioTest, MusicWithTheSwitchOffLeavesTheCurrentMusicAndPlaysNothing) {
    GlobalState::IsMusicOn = false;
    audio().PlayBgm(AudioService::kShopMusic);
    // A refused request must not be recorded as the current music, or the service would name a
    // track that never started.
    EXPECT_EQ(audio().CurrentMusic(), AudioService::kMenuMusic);
    EXPECT_TRUE(recorder().History().empty());
    GlobalState::IsMusicOn = true;
    audio().PlayBgm(AudioService::kBossMusic, 0.7f);
    ASSERT_EQ(recorder().PlayCount(AudioService::kBossMusic), 1);
    EXPECT_FLOAT_EQ(recorder().History().back().volume, 0.7f);
    // The second argument is the sound volume. The 0.5 passed first shows up neither on the
    // playing source nor in `MusicVolume()`.
    audio().SetAllVolumes(0.5f, 1.0f);  // the music keeps its own volume
    EXPECT_FLOAT_EQ(audio().MusicSource()->Volume(), 0.7f);
    EXPECT_FLOAT_EQ(audio().MusicVolume(), 1.0f);
}

TEST_F(AudioTest, MutedSoundsComeBackOnTheNextOneShotWhileNamedSourcesStayMuted) {
    audio().Initialization();
    audio().PlayNamed("battle_sound_Rp_run", true);
    // Muting sets the sources to zero but keeps the stored sound volume. A pooled source takes
    // that stored volume again when it plays the next one-shot, while a named source waits for
    // `SetAllVolumes`.
    audio().MuteAllSounds();
    EXPECT_FLOAT_EQ(audio().NamedSource("battle_sound_Rp_run")->Volume(), 0.0f);
    audio().PlaySound("ui_sound_Rp_getcoins");
    EXPECT_FLOAT_EQ(recorder().History().back().volume, 1.0f);
    EXPECT_TRUE(recorder().IsAudible("ui_sound_Rp_getcoins"));
    EXPECT_FALSE(recorder().IsAudible("battle_sound_Rp_run"));
    audio().SetAllVolumes(0.5f, 1.0f);
    EXPECT_TRUE(recorder().IsAudible("battle_sound_Rp_run"));
}

TEST_F(AudioTest, ANamedSourceMadeAfterAVolumeChangeStartsAtTheSoundVolume) {
    // The named source does not exist yet when the volume changes, so it must take the stored
    // volume on creation. A default of 1.0 would make it audible with the sound turned down.
    audio().Initialization();
    audio().SetAllVolumes(1.0f, 0.0f);
    audio().PlayNamed("battle_sound_Rp_frequentDeath", true);
    EXPECT_FLOAT_EQ(audio().NamedSource("battle_sound_Rp_frequentDeath")->Volume(), 0.0f);
    EXPECT_FALSE(recorder().IsAudible("battle_sound_Rp_frequentDeath"));

    // Muted (the kill-cam) at half volume: a new named source joins at the kept sound volume.
    audio().SetAllVolumes(1.0f, 0.5f);
    audio().MuteAllSounds();
    audio().PlayNamed("battle_sound_Rp_run", true);
    EXPECT_FLOAT_EQ(audio().NamedSource("battle_sound_Rp_run")->Volume(), 0.5f);
    // This source already existed when the mute came, so it stays at zero, while the one created
    // afterwards starts at 0.5.
    EXPECT_FLOAT_EQ(audio().NamedSource("battle_sound_Rp_frequentDeath")->Volume(), 0.0f);
}

TEST_F(AudioTest, AnEleventhOneShotWhileTenPlayAddsASource) {
    audio().Initialization();
    // The clips last 0.25 s and no frame passes inside the loop, so all ten sources are busy when
    // the next sound is asked for.
    for (int i = 0; i < 10; ++i) audio().PlaySound("enemy_sound_Rp_bullet1");
    EXPECT_EQ(audio().PooledSourceCount(), 10u);
    audio().PlaySound("enemy_sound_Rp_bullet2");
    EXPECT_EQ(audio().PooledSourceCount(), 11u);
    // Four frames make 0.4 s, longer than the 0.25 s clips. The added source stays in the pool, so
    // the size remains 11 and does not fall back to 10.
    Frames(0.1, 4);  // all ended: the pool is reused, not grown
    audio().PlaySound("enemy_sound_Rp_bullet3");
    EXPECT_EQ(audio().PooledSourceCount(), 11u);
}

TEST_F(AudioTest, StopAllSoundsStopsEveryPooledAndNamedSource) {
    audio().Initialization();
    for (const char* name : {"enemy_sound_Rp_bullet1", "enemy_sound_Rp_bullet2", "enemy_sound_Rp_bullet3"}) {
        audio().PlaySound(name);
    }
    audio().PlayNamed("battle_sound_Rp_frequentDeath", true);
    audio().StopAllSounds();
    // `Initialization()` also started the menu music, which must survive the stop. The check is
    // therefore on the channel of each remaining voice, not on an empty list.
    for (const auto& voice : recorder().LiveVoices()) {
        EXPECT_EQ(voice.channel, engine::AudioChannel::Music) << voice.clip << " still plays";
    }
    audio().PlaySound("enemy_sound_Rp_bullet4");
    audio().StopSound("enemy_sound_Rp_bullet4");
    EXPECT_FALSE(recorder().IsAudible("enemy_sound_Rp_bullet4"));
}

TEST_F(AudioTest, PlayNamedOnceRefusesWhileItsSourcePlays) {
    audio().Initialization();
    EXPECT_TRUE(audio().PlayNamedOnce("ui_sound_Rp_button"));
    EXPECT_FALSE(audio().PlayNamedOnce("ui_sound_Rp_button"));
    audio().PlayNamedOneShot("enemy_boss_sound_Rp_helicopter_fire_1");
    audio().PlayNamedOneShot("enemy_boss_sound_Rp_helicopter_fire_1");  // overlapping plays allowed
    EXPECT_EQ(recorder().PlayCount("enemy_boss_sound_Rp_helicopter_fire_1"), 2);
    // The 0.3 s of frames outlast the 0.25 s clip, so the source is free and the same call is
    // accepted again.
    Frames(0.1, 3);
    EXPECT_TRUE(audio().PlayNamedOnce("ui_sound_Rp_button"));
}

TEST_F(AudioTest, PlayNamedThenRunsTheActionAfterTheClipAndASmallGap) {
    audio().Initialization();
    int ran = 0;
    // The action falls due at 0.5 s of clip plus a 0.06 s gap. After 11 frames the time is 0.55 s,
    // just short of it, and the twelfth frame passes it.
    audio().PlayNamedThen("battle_sound_Rp_win", [&] { ++ran; });  // a 0.5 s clip
    EXPECT_TRUE(recorder().IsAudible("battle_sound_Rp_win"));
    Frames(0.05, 11);  // 0.55 s
    EXPECT_EQ(ran, 0);
    Frames(0.05, 1);  // 0.60 s > 0.56 s
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(recorder().IsAudible("battle_sound_Rp_win"));
    // Another second of frames shows that the action is dropped once it has run.
    Frames(0.05, 20);
    EXPECT_EQ(ran, 1);
}

TEST_F(AudioTest, PlayNamedThenStillRunsWhenTheSoundIsAlreadyPlaying) {
    audio().Initialization();
    std::vector<int> ran;
    audio().PlayNamedThen("battle_sound_Rp_win", [&] { ran.push_back(1); });
    Frames(0.05, 2);
    audio().PlayNamedThen("battle_sound_Rp_win", [&] { ran.push_back(2); });
    EXPECT_EQ(recorder().PlayCount("battle_sound_Rp_win"), 1);  // not restarted
    // The time is now 0.70 s. That covers the second action even if its wait of 0.56 s is counted
    // from its own call at 0.10 s. Both run, in the order they were given.
    Frames(0.05, 12);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(AudioTest, PlayNamedThenRespectsTheSoundSwitchButKeepsTheActionsTiming) {
    audio().Initialization();
    GlobalState::IsSoundOn = false;
    int ran = 0;
    // Nothing plays, yet the wait still comes from the clip's length, so the action keeps the same
    // limits as with sound on: not at 0.55 s, done by 0.60 s.
    audio().PlayNamedThen("battle_sound_Rp_win", [&] { ++ran; });
    EXPECT_EQ(recorder().PlayCount("battle_sound_Rp_win"), 0);
    Frames(0.05, 11);
    EXPECT_EQ(ran, 0);
    Frames(0.05, 1);
    EXPECT_EQ(ran, 1);  // the win still ends the battle
}

TEST_F(AudioTest, MenuMusicUnloadedBeforeItArrivesIsUnloadedOnArrival) {
    // Holding the arrival lets the unload happen while the request is still open.
    holdArrivals = true;
    audio().PlayBgm(AudioService::kMenuMusic);
    audio().UnloadMenuBgm();
    EXPECT_EQ(audio().CurrentMusic(), "");
    ASSERT_EQ(held.size(), 1u);
    // The late clip is delivered by hand. The service must notice that the music is no longer
    // wanted, or the clip would stay loaded and start playing.
    held.front()();
    EXPECT_FALSE(audio().HasClip(AudioService::kMenuMusic));
    EXPECT_EQ(recorder().PlayCount(AudioService::kMenuMusic), 0);
}

TEST_F(AudioTest, BattleMusicAndSoundsPreloadOnceAndUnload) {
    audio().PreloadBattleBgm(AudioService::kBossMusic, true);
    audio().PreloadBattleSound("battle_boss_sound_Rp_warning", true);
    audio().PreloadBattleSound("gun_sound_Rp_sniper_awm", false);
    // This repeats the first sound, so four preload calls make three requests. With the flag
    // false, the sniper sound is asked for as a wav.
    audio().PreloadBattleSound("battle_boss_sound_Rp_warning", true);
    EXPECT_EQ(requested.size(), 3u);
    EXPECT_EQ(requested[2], "Assets.Pro_ca_ject.Sound.gun_sound_Rp_sniper_awm.wav");
    audio().PlayBgm(AudioService::kBossMusic, 0.7f);
    // The music is playing at this point, so the unload must also take the clip off the source.
    // Dropping only the service's own entry would leave the source holding it.
    audio().UnloadBattleBgm(AudioService::kBossMusic);
    EXPECT_FALSE(audio().HasClip(AudioService::kBossMusic));
    EXPECT_FALSE(audio().MusicSource()->HasClip());
}

}  // namespace
}  // namespace game
