// The game's sounds, one line each: the clip name, its container, and how it is made.
#include "tools/sound_gen/recipes.h"

#include "tools/sound_gen/recipes_blocks.h"

namespace sound_gen {
namespace {

using C = Container;
using K = Kind;

// tail stays at 0, so Gunshot adds no echo and the clip keeps its 0.3 seconds. Three recipes share
// this function, so a change here is heard in each of them.
Buffer Rifle(Noise& n) {
    return Gunshot(n, {.seconds = 0.3, .decay = 0.045, .brightHz = 7000, .thumpHz = 140});
}
// The echo lengthens the clip: four delays of 0.09 s on top of 0.9 s make 1.26 s. The
// sniperKillTime recipe mixes over this shot and relies on that length.
Buffer Sniper(Noise& n) {
    return Gunshot(
        n, {.seconds = 0.9, .decay = 0.09, .brightHz = 8000, .thumpHz = 90, .body = 1.0f, .tail = 0.45f});
}

// Made 0.25 s longer than the loop, because CloseLoop folds that much of the end into the start.
// The remaining 2.0 s hold 24 tremolo cycles and 96 cycles of the 48 Hz hum, both whole, so the
// two layers meet themselves in phase. Keep those products whole when changing a rate or a length.
Buffer HeliRotor(Noise& n) {
    Buffer wash = WhiteNoise(n, 2.25);
    LowPass(wash, 700.0, 700.0);
    Tremolo(wash, 12.0, 0.85f);  // 12 blade passes a second, a whole number per loop
    Buffer hum = Tone(Wave::Saw, 48.0, 48.0, 2.25);
    LowPass(hum, 300.0, 300.0);
    MixAt(wash, hum, 0.0, 0.35f);
    CloseLoop(wash, 0.25);
    // Comes after CloseLoop, since the crossfade changes the samples and so may change the peak.
    Normalize(wash, 0.8f);
    return wash;
}

// Shots start 0.09 s apart but last 0.18 s, so neighbours overlap and the burst runs 7 * 0.09 +
// 0.18 = 0.81 s. Each Gunshot draws new noise from the same generator, so the eight cracks differ.
Buffer MachineGunBurst(Noise& n) {
    Buffer out;
    for (int i = 0; i < 8; ++i) {
        MixAt(out, Gunshot(n, {.seconds = 0.18, .decay = 0.03, .brightHz = 5000, .thumpHz = 100}), i * 0.09);
    }
    // Overlapping shots add up, so the level is set once the whole burst is mixed.
    Normalize(out, 0.9f);
    return out;
}

// The whoosh takes 0.4 s to swell to full level, so the thump, which peaks after 2 ms, carries the
// start of the launch.
Buffer RocketLaunch(Noise& n) {
    Buffer out = Whoosh(n, 300.0, 2500.0, 1.0);
    Buffer thump = Tone(Wave::Sine, 120.0, 50.0, 0.25);
    AttackDecay(thump, 0.002, 0.08);
    MixAt(out, thump, 0.0, 0.9f);
    Normalize(out, 0.9f);
    return out;
}

// Two steps, at 0 and 0.32 s, in a clip of 0.64 s: the silence after the second step makes the gap
// across the loop point equal to the gap inside it. Changing the spacing means changing the length
// to twice that value.
Buffer Footsteps(Noise& n) {
    Buffer out = Silence(0.64);
    for (int i = 0; i < 2; ++i) {
        Buffer step = WhiteNoise(n, 0.09);
        LowPass(step, 1400.0, 400.0);
        AttackDecay(step, 0.002, 0.02);
        Buffer knock = Tone(Wave::Sine, 95.0, 60.0, 0.09);
        AttackDecay(knock, 0.002, 0.025);
        // The knock is as long as the step, so mixing it in leaves the step at 0.09 s.
        MixAt(step, knock, 0.0, 0.7f);
        MixAt(out, step, i * 0.32);
    }
    // MixAt can grow the buffer, so the loop length is set again here; a longer step would
    // otherwise upset the rhythm.
    out.resize(static_cast<std::size_t>(Frames(0.64)));
    Normalize(out, 0.8f);
    return out;
}

// The generator is unused, but the parameter must stay for the function to fit Recipe::make. Beats
// at 0 and 0.22 s, then silence up to 0.9 s, give about 67 double beats a minute when looped.
Buffer Heartbeat(Noise&) {
    Buffer out = Silence(0.9);
    for (double at : {0.0, 0.22}) {
        Buffer beat = Tone(Wave::Sine, 70.0, 45.0, 0.2);
        AttackDecay(beat, 0.004, 0.05);
        // The exact comparison holds because at is the literal 0.0 from the list, not a computed
        // value. The second beat is the softer one.
        MixAt(out, beat, at, at == 0.0 ? 1.0f : 0.7f);
    }
    out.resize(static_cast<std::size_t>(Frames(0.9)));
    Normalize(out, 0.9f);
    return out;
}

// Six halves of 0.25 s alternate between 740 and 988 Hz, starting low, for 1.5 s in all.
Buffer Alarm(Noise&) {
    Buffer out;
    for (int i = 0; i < 6; ++i) {
        Buffer half = Tone(Wave::Square, i % 2 == 0 ? 740.0 : 988.0, i % 2 == 0 ? 740.0 : 988.0, 0.25);
        LowPass(half, 3000.0, 3000.0);
        // Brings both ends of a half to zero, so the change of pitch doesn't click.
        FadeEdges(half, 0.005);
        MixAt(out, half, i * 0.25);
    }
    Normalize(out, 0.8f);
    return out;
}

Buffer KillCombo(int level) {
    // More kills, more notes and a higher start: the combo climbs.
    const int base = 67 + level;
    // Level 2 starts at note 69 and plays 69 and 76; level 3 plays 70, 74 and 77. From level 5 on
    // the pattern stays at five notes and just the start rises by a semitone, so level 8 plays 75,
    // 79, 82, 87 and 91.
    switch (level) {
        case 2:
            return Chime({base, base + 7}, 0.07, Wave::Triangle, 0.45, 0.3f);
        case 3:
            return Chime({base, base + 4, base + 7}, 0.07, Wave::Triangle, 0.45, 0.3f);
        case 4:
            return Chime({base, base + 4, base + 7, base + 12}, 0.065, Wave::Triangle, 0.45, 0.35f);
        default:
            return Chime({base, base + 4, base + 7, base + 12, base + 16}, 0.06, Wave::Square, 0.5, 0.4f);
    }
}

// A whoosh that falls in pitch over a boom that drops to 40% of its start, for example from 70 to
// 28 Hz. Both last 1.2 s, so the mix does too.
Buffer SlowMotion(Noise& n, double boomHz) {
    Buffer out = Whoosh(n, 2500.0, 180.0, 1.2);
    Buffer boom = Tone(Wave::Sine, boomHz, boomHz * 0.4, 1.2);
    AttackDecay(boom, 0.01, 0.35);
    MixAt(out, boom, 0.0, 0.9f);
    Normalize(out, 0.85f);
    return out;
}

Buffer Bullet(Noise& n, double from, double to, double seconds) {
    return Whizz(n, from, to, seconds);
}

// Name and container together form the file name, so that pair must be unique or a later recipe
// overwrites an earlier file; battle_sound_Rp_galil appears twice with different containers. The
// lambdas capture nothing, which lets them convert to the plain function pointer in Recipe. Table
// order is the order of listing and writing.
const Recipe kRecipes[] = {
    // Menu and UI.
    {"ui_sound_Rp_button", C::Mp3, K::Effect, [](Noise&) { return Blip(1400, 1100, 0.06, Wave::Sine); }},
    {"ui_sound_Rp_select", C::Mp3, K::Effect,
     [](Noise&) {
         // The second note starts at 0.05 s and rings for 0.15 s, so the clip lasts 0.2 s.
         return Chime({84, 91}, 0.05, Wave::Sine, 0.15, 0.0f);
     }},
    {"ui_sound_Rp_viewClose", C::Mp3, K::Effect, [](Noise&) { return Blip(900, 400, 0.12, Wave::Triangle); }},
    {"ui_sound_Rp_popupView", C::Mp3, K::Effect,
     [](Noise& n) {
         Buffer b = Whoosh(n, 400, 2200, 0.22);
         // Starts at 0.08 s and ends at 0.2 s, inside the 0.22 s whoosh, so the clip doesn't grow.
         MixAt(b, Blip(700, 1300, 0.12, Wave::Sine), 0.08, 0.6f);
         return b;
     }},
    {"ui_sound_Rp_payment", C::Mp3, K::Effect,
     [](Noise& n) {
         Buffer b = Chime({88, 96}, 0.09, Wave::Sine, 0.4, 0.5f);
         // The whoosh ends at 0.08 s, just before the second note enters at 0.09 s.
         MixAt(b, Whoosh(n, 3000, 5000, 0.08), 0.0, 0.4f);
         return b;
     }},
    {"ui_sound_Rp_getcoins", C::Mp3, K::Effect,
     [](Noise&) {
         return Chime({88, 91, 95, 100}, 0.05, Wave::Sine, 0.3, 0.6f);
     }},
    {"ui_sound_Rp_getdiamond", C::Mp3, K::Effect,
     [](Noise&) {
         // Notes enter every 0.045 s but ring for 0.35 s, so they pile into a shimmer; the whole
         // lasts 5 * 0.045 + 0.35 = 0.575 s.
         return Chime({96, 100, 103, 108, 103, 108}, 0.045, Wave::Sine, 0.35, 0.8f);
     }},
    {"ui_sound_Rp_notenough", C::Mp3, K::Effect,
     [](Noise&) {
         // Two low notes going down, with the octave layer left out by the zero sparkle.
         return Chime({52, 48}, 0.14, Wave::Square, 0.22, 0.0f);
     }},
    {"ui_sound_Rp_upgrade", C::Mp3, K::Effect,
     [](Noise&) {
         return Chime({72, 76, 79, 84, 88}, 0.06, Wave::Triangle, 0.35, 0.4f);
     }},
    {"ui_sound_Rp_gameOver", C::Mp3, K::Effect,
     [](Noise&) {
         return Chime({67, 63, 60, 55}, 0.3, Wave::Triangle, 0.7, 0.0f);
     }},
    {"ui_sound_Rp_resultwin", C::Mp3, K::Effect,
     [](Noise&) {
         return Chime({72, 76, 79, 84, 79, 84}, 0.12, Wave::Square, 0.6, 0.3f);
     }},
    {"ui_sound_Rp_resultfail", C::Mp3, K::Effect,
     [](Noise&) {
         return Chime({64, 62, 60, 59}, 0.22, Wave::Triangle, 0.6, 0.0f);
     }},
    // Kill combos: two to four are WAV, five to eight MP3, as the game loads them.
    {"enemy_sound_Rp_killcombo2", C::Wav, K::Effect, [](Noise&) { return KillCombo(2); }},
    {"enemy_sound_Rp_killcombo3", C::Wav, K::Effect, [](Noise&) { return KillCombo(3); }},
    {"enemy_sound_Rp_killcombo4", C::Wav, K::Effect, [](Noise&) { return KillCombo(4); }},
    {"enemy_sound_Rp_killcombo5", C::Mp3, K::Effect, [](Noise&) { return KillCombo(5); }},
    {"enemy_sound_Rp_killcombo6", C::Mp3, K::Effect, [](Noise&) { return KillCombo(6); }},
    {"enemy_sound_Rp_killcombo7", C::Mp3, K::Effect, [](Noise&) { return KillCombo(7); }},
    {"enemy_sound_Rp_killcombo8", C::Mp3, K::Effect, [](Noise&) { return KillCombo(8); }},
    // Battle.
    {"battle_sound_Rp_go", C::Mp3, K::Effect,
     [](Noise&) {
         return Chime({67, 67, 79}, 0.16, Wave::Square, 0.3, 0.2f);
     }},
    {"battle_sound_Rp_hit", C::Mp3, K::Effect,
     [](Noise& n) {
         // The low cutoff dulls the crack, and a body above 1 mixes the thump in louder than the
         // crack, so it reads as a thud rather than a shot.
         Buffer b =
             Gunshot(n, {.seconds = 0.25, .decay = 0.03, .brightHz = 2500, .thumpHz = 80, .body = 1.2f});
         return b;
     }},
    {"battle_sound_Rp_frequentDeath", C::Mp3, K::Loop, Heartbeat},
    {"battle_sound_Rp_death", C::Mp3, K::Effect, [](Noise&) { return Voice(180, 95, 0.9, 600, 1000); }},
    {"battle_death_sound_Rp_woman", C::Wav, K::Effect,
     [](Noise&) { return Voice(380, 230, 0.8, 850, 1250); }},
    {"battle_sound_Rp_fail", C::Mp3, K::Effect,
     [](Noise&) {
         return Chime({58, 57, 56, 55}, 0.35, Wave::Saw, 0.5, 0.0f);
     }},
    {"battle_sound_Rp_win", C::Mp3, K::Effect,
     [](Noise&) {
         return Chime({60, 64, 67, 72, 76, 79, 84}, 0.1, Wave::Triangle, 0.9, 0.4f);
     }},
    {"battle_sound_Rp_run", C::Mp3, K::Loop, Footsteps},
    {"battle_fire_sound_Rp_in_the_hole", C::Mp3, K::Effect,
     [](Noise&) {
         // A ring of 0.12 s barely outlasts the 0.11 s spacing, so the alternating notes stay
         // distinct.
         return Chime({81, 76, 81, 76}, 0.11, Wave::Square, 0.12, 0.0f);
     }},
    {"battle_sound_Rp_killTime", C::Mp3, K::Effect, [](Noise& n) { return SlowMotion(n, 70.0); }},
    {"battle_sound_Rp_sniperKillTime", C::Mp3, K::Effect,
     [](Noise& n) {
         // The shot draws from the generator before SlowMotion does; swapping the two would change
         // the noise in both.
         Buffer b = Sniper(n);
         // Runs from 0.05 to 1.25 s, so it fits within the 1.26 s shot and its echoes.
         MixAt(b, SlowMotion(n, 55.0), 0.05, 0.8f);
         Normalize(b, 0.9f);
         return b;
     }},
    {"battle_boss_sound_Rp_warning", C::Mp3, K::Effect, Alarm},
    // Enemies.
    {"enemy_sound_Rp_Shoot", C::Mp3, K::Effect,
     [](Noise& n) { return Gunshot(n, {.seconds = 0.3, .decay = 0.04, .brightHz = 5000, .thumpHz = 130}); }},
    {"enemy_sound_Rp_shootgun", C::Mp3, K::Effect,
     [](Noise& n) {
         return Gunshot(n, {.seconds = 0.5, .decay = 0.08, .brightHz = 4500, .thumpHz = 85, .body = 1.1f});
     }},
    {"enemy_sound_Rp_bullet1", C::Mp3, K::Effect, [](Noise& n) { return Bullet(n, 3200, 1400, 0.28); }},
    {"enemy_sound_Rp_bullet2", C::Mp3, K::Effect, [](Noise& n) { return Bullet(n, 3800, 1700, 0.24); }},
    {"enemy_sound_Rp_bullet3", C::Mp3, K::Effect, [](Noise& n) { return Bullet(n, 2600, 1100, 0.32); }},
    {"enemy_sound_Rp_bullet4", C::Mp3, K::Effect, [](Noise& n) { return Bullet(n, 4200, 2000, 0.2); }},
    {"enemy_sound_Rp_bullet5", C::Mp3, K::Effect, [](Noise& n) { return Bullet(n, 3000, 900, 0.36); }},
    {"enemy_sound_Rp_headshut0", C::Mp3, K::Effect,
     [](Noise& n) {
         // The metal ring lasts 0.6 s and sets the length; the 0.15 s shot just thickens the
         // impact.
         Buffer b = MetalHit(n, 1900.0);
         MixAt(b, Gunshot(n, {.seconds = 0.15, .decay = 0.02, .brightHz = 3000, .thumpHz = 90}), 0.0, 0.6f);
         Normalize(b, 0.9f);
         return b;
     }},
    {"enemy_sound_Rp_headshut", C::Wav, K::Effect,
     [](Noise&) {
         return Chime({96, 103}, 0.04, Wave::Sine, 0.5, 0.6f);
     }},
    {"enemy_sound_Rp_mineTip", C::Mp3, K::Effect,
     [](Noise&) { return Blip(1000, 1000, 0.09, Wave::Square); }},
    {"enemy_sound_Rp_explode5", C::Wav, K::Effect, [](Noise& n) { return Explosion(n, 1.1); }},
    {"enemy_sound_Rp_hitMetal1", C::Mp3, K::Effect, [](Noise& n) { return MetalHit(n, 620.0); }},
    {"enemy_sound_Rp_hitMetal2", C::Mp3, K::Effect, [](Noise& n) { return MetalHit(n, 810.0); }},
    {"enemy_sound_Rp_hitMetal3", C::Mp3, K::Effect, [](Noise& n) { return MetalHit(n, 1040.0); }},
    {"enemy_boss_sound_Rp_helicopter", C::Mp3, K::Loop, HeliRotor},
    {"enemy_boss_sound_Rp_helicopter_fire_1", C::Mp3, K::Effect, MachineGunBurst},
    {"enemy_boss_sound_Rp_helicopter_fire_2", C::Mp3, K::Effect, RocketLaunch},
    // Skins and guns. Main (automatic) guns are loaded as MP3, snipers as WAV.
    {"skin_sound_Rp_equiped", C::Wav, K::Effect,
     [](Noise& n) {
         Buffer b = Whoosh(n, 800, 3000, 0.18);
         // The chime enters before the 0.18 s whoosh has ended and stretches the clip to 0.1 +
         // 0.07 + 0.3 = 0.47 s.
         MixAt(b, Chime({79, 86}, 0.07, Wave::Sine, 0.3, 0.4f), 0.1);
         Normalize(b, 0.8f);
         return b;
     }},
    {"gun_sound_Rp_sniper_awm", C::Wav, K::Effect, Sniper},
    {"gun_sound_Rp_sniper_m24", C::Wav, K::Effect,
     [](Noise& n) {
         // Shorter and weaker in echo than Sniper: 0.8 s plus four delays of 0.09 s make 1.16 s.
         return Gunshot(
             n,
             {.seconds = 0.8, .decay = 0.08, .brightHz = 7000, .thumpHz = 110, .body = 0.9f, .tail = 0.4f});
     }},
    {"battle_sound_Rp_galil", C::Wav, K::Effect, Rifle},
    {"gun_sound_Rp_rifle", C::Mp3, K::Effect, Rifle},
    {"gun_sound_Rp_ak47", C::Mp3, K::Effect,
     [](Noise& n) { return Gunshot(n, {.seconds = 0.32, .decay = 0.05, .brightHz = 5500, .thumpHz = 115}); }},
    {"gun_sound_Rp_m4a1", C::Mp3, K::Effect,
     [](Noise& n) { return Gunshot(n, {.seconds = 0.28, .decay = 0.04, .brightHz = 8000, .thumpHz = 150}); }},
    {"battle_sound_Rp_galil", C::Mp3, K::Effect, Rifle},  // the same rifle, for a main gun that uses it
    // Music.
    {"bgm_sound_Rp_main1", C::Mp3, K::Music,
     [](Noise& n) {
         // Four chords played twice, the default, make eight bars; at 112 beats a minute that is
         // about 17.1 s. Without drums Song draws no noise, so the seed has no effect on this
         // clip.
         return Song(n, {.bpm = 112, .chords = {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}}});
     }},
    {"bgm_sound_Rp_shop", C::Mp3, K::Music,
     [](Noise& n) {
         // Eight bars of 1.875 s make a 15 s loop.
         return Song(n, {.bpm = 128,
                         .chords = {{65, 69, 72}, {62, 65, 69}, {58, 62, 65}, {60, 64, 67}},
                         .lead = Wave::Square});
     }},
    {"bgm_battle_sound_Rp_boss", C::Mp3, K::Music,
     [](Noise& n) {
         // minorFeel turns the pad into a saw with a lower cutoff, and the drums are the part that
         // draws on the generator.
         return Song(n, {.bpm = 140,
                         .chords = {{57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {52, 56, 59}},
                         .repeats = 2,
                         .lead = Wave::Saw,
                         .drums = true,
                         .minorFeel = true});
     }},
};

}  // namespace

// The span views a static array, so it stays valid for the whole run and callers own nothing.
std::span<const Recipe> AllRecipes() {
    return kRecipes;
}

}  // namespace sound_gen
