// The generated sounds under content/Sound: every clip the game names is there, in the container the game
// asks for, decodes, is not silent, and is small.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

fs::path SoundDir() {
    return testing_support::SourceDir() / "content" / "Sound";
}

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The first load's 50 clips, the three music tracks, the boss warning and the guns' shot sounds.
const char* const kRequired[] = {
    "ui_sound_Rp_button.mp3",
    "ui_sound_Rp_payment.mp3",
    "ui_sound_Rp_gameOver.mp3",
    "ui_sound_Rp_select.mp3",
    "ui_sound_Rp_viewClose.mp3",
    "ui_sound_Rp_getcoins.mp3",
    "ui_sound_Rp_getdiamond.mp3",
    "ui_sound_Rp_notenough.mp3",
    "ui_sound_Rp_popupView.mp3",
    "ui_sound_Rp_upgrade.mp3",
    "enemy_sound_Rp_killcombo5.mp3",
    "enemy_sound_Rp_killcombo6.mp3",
    "enemy_sound_Rp_killcombo7.mp3",
    "enemy_sound_Rp_killcombo8.mp3",
    "battle_sound_Rp_go.mp3",
    "battle_sound_Rp_hit.mp3",
    "battle_sound_Rp_frequentDeath.mp3",
    "battle_sound_Rp_death.mp3",
    "battle_sound_Rp_fail.mp3",
    "battle_sound_Rp_win.mp3",
    "battle_sound_Rp_run.mp3",
    "battle_fire_sound_Rp_in_the_hole.mp3",
    "ui_sound_Rp_resultwin.mp3",
    "ui_sound_Rp_resultfail.mp3",
    "enemy_sound_Rp_Shoot.mp3",
    "enemy_sound_Rp_bullet1.mp3",
    "enemy_sound_Rp_bullet2.mp3",
    "enemy_sound_Rp_bullet3.mp3",
    "enemy_sound_Rp_bullet4.mp3",
    "enemy_sound_Rp_bullet5.mp3",
    "enemy_sound_Rp_headshut0.mp3",
    "enemy_sound_Rp_mineTip.mp3",
    "enemy_sound_Rp_shootgun.mp3",
    "enemy_boss_sound_Rp_helicopter_fire_1.mp3",
    "enemy_boss_sound_Rp_helicopter_fire_2.mp3",
    "enemy_boss_sound_Rp_helicopter.mp3",
    "enemy_sound_Rp_hitMetal1.mp3",
    "enemy_sound_Rp_hitMetal2.mp3",
    "enemy_sound_Rp_hitMetal3.mp3",
    "battle_sound_Rp_killTime.mp3",
    "battle_sound_Rp_sniperKillTime.mp3",
    // the nine WAV clips of the first load
    "enemy_sound_Rp_killcombo2.wav",
    "enemy_sound_Rp_killcombo3.wav",
    "enemy_sound_Rp_killcombo4.wav",
    "enemy_sound_Rp_headshut.wav",
    "enemy_sound_Rp_explode5.wav",
    "battle_death_sound_Rp_woman.wav",
    "skin_sound_Rp_equiped.wav",
    "gun_sound_Rp_sniper_awm.wav",
    "battle_sound_Rp_galil.wav",
    // music and on-demand clips
    "bgm_sound_Rp_main1.mp3",
    "bgm_sound_Rp_shop.mp3",
    "bgm_battle_sound_Rp_boss.mp3",
    "battle_boss_sound_Rp_warning.mp3",
    // main guns load their shot as MP3, snipers as WAV
    "gun_sound_Rp_rifle.mp3",
    "gun_sound_Rp_ak47.mp3",
    "gun_sound_Rp_m4a1.mp3",
    "battle_sound_Rp_galil.mp3",
    "gun_sound_Rp_sniper_m24.wav",
};

TEST(SoundContent, EveryClipTheGameNamesIsThereAndSoundsLikeSomething) {
    std::uintmax_t total = 0;
    for (const char* file : kRequired) {
        SCOPED_TRACE(file);
        const fs::path path = SoundDir() / file;
        const std::string bytes = Read(path);
        ASSERT_FALSE(bytes.empty()) << "missing " << path;
        total += bytes.size();
        const bool wantWav = fs::path(file).extension() == ".wav";
        const auto format =
            engine::DetectAudioFormat({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
        EXPECT_EQ(format, wantWav ? engine::AudioFormat::Wav : engine::AudioFormat::Mp3);

        engine::LogCapture log;
        const auto clip = engine::DecodeAudioClip(fs::path(file).stem().string(), bytes);
        EXPECT_FALSE(log.Contains("could not be decoded"));
        EXPECT_EQ(clip->Channels(), 1);  // mono 22.05 kHz keeps the package small
        EXPECT_EQ(clip->SampleRate(), 22050);
        const bool music = std::string(file).starts_with("bgm_");
        EXPECT_LE(clip->LengthSeconds(), music ? 20.0 : 3.0);
        EXPECT_GE(clip->LengthSeconds(), music ? 8.0 : 0.04);
        int peak = 0;
        double energy = 0.0;
        for (std::int16_t s : clip->Samples()) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            energy += static_cast<double>(s) * s;
        }
        EXPECT_GT(peak, 16000) << "too quiet to hear";
        EXPECT_GT(std::sqrt(energy / static_cast<double>(clip->Samples().size())), 1000.0)
            << "mostly silence";
    }
    EXPECT_LT(total, 1536u * 1024u) << "sound content should stay small";
}

TEST(SoundContent, AssetNamesFollowTheClipNamesWithNoStrayFiles) {
    // The game keys clips by their own names; a file the game never asks for would only bloat the package.
    std::set<std::string> required(std::begin(kRequired), std::end(kRequired));
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(SoundDir(), ec)) {
        EXPECT_TRUE(required.contains(e.path().filename().string())) << "unexpected " << e.path();
    }
}

}  // namespace
