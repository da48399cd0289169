// Building blocks for the effects: shots, blasts, clangs, whizzes and chimes.
#include "tools/sound_gen/recipes_blocks.h"

#include <cmath>

namespace sound_gen {

// Bright noise makes the crack and a falling sine the thump. The thump decays 1.6 times as slowly,
// so the low end lingers after the crack has gone.
Buffer Gunshot(Noise& noise, const ShotShape& s) {
    Buffer crack = WhiteNoise(noise, s.seconds);
    LowPass(crack, s.brightHz, s.brightHz * 0.25);
    AttackDecay(crack, 0.001, s.decay);
    Buffer thump = Tone(Wave::Sine, s.thumpHz, s.thumpHz * 0.45, s.seconds);
    AttackDecay(thump, 0.002, s.decay * 1.6);
    Buffer out = crack;
    MixAt(out, thump, 0.0, s.body);
    // Distorting after the mix squashes crack and thump together; the echo comes later, so its
    // repeats are scaled copies and aren't distorted again.
    Distort(out, 2.5f);
    if (s.tail > 0.0f) Echo(out, 0.09, s.tail, 4);
    Normalize(out, 0.95f);
    FadeEdges(out, 0.002);
    return out;
}

// Decays scale with the length: at 1.1 s the noise falls with 0.33 s and the boom with 0.385 s, so
// the boom outlasts it.
Buffer Explosion(Noise& noise, double seconds) {
    Buffer rumble = WhiteNoise(noise, seconds);
    LowPass(rumble, 1800.0, 90.0);
    AttackDecay(rumble, 0.004, seconds * 0.3);
    Buffer boom = Tone(Wave::Sine, 90.0, 32.0, seconds);
    AttackDecay(boom, 0.003, seconds * 0.35);
    MixAt(rumble, boom, 0.0, 0.8f);
    Distort(rumble, 3.0f);
    Normalize(rumble, 0.95f);
    FadeEdges(rumble, 0.003);
    return rumble;
}

Buffer MetalHit(Noise& noise, double baseHz) {
    // Inharmonic partials ring like a struck plate; a short noise tick is the impact.
    static constexpr double kRatios[] = {1.0, 2.76, 5.40, 8.93};
    Buffer out = Silence(0.6);
    for (double r : kRatios) {
        Buffer p = Tone(Wave::Sine, baseHz * r, baseHz * r, 0.6);
        // Higher partials fade sooner and are mixed lower: ratio 5.40 decays with about 0.077 s at
        // a gain of about 0.11.
        AttackDecay(p, 0.001, 0.18 / std::sqrt(r));
        MixAt(out, p, 0.0, static_cast<float>(0.6 / r));
    }
    Buffer tick = WhiteNoise(noise, 0.02);
    HighPass(tick, 2500.0);
    AttackDecay(tick, 0.0005, 0.005);
    MixAt(out, tick, 0.0, 0.8f);
    Normalize(out, 0.85f);
    FadeEdges(out, 0.002);
    return out;
}

Buffer Whizz(Noise& noise, double fromHz, double toHz, double seconds) {
    Buffer out = WhiteNoise(noise, seconds);
    BandPass(out, fromHz, toHz, 6.0);
    // The stages add up to the full length (0.55 + 0.1 + 0.35), so the release starts just as the
    // decay ends.
    Adsr(out, seconds * 0.55, seconds * 0.1, 0.5f, seconds * 0.35);
    Normalize(out, 0.7f);
    FadeEdges(out, 0.003);
    return out;
}

// The length is (notes - 1) * spacing + ring. An empty list gives an empty buffer, which the last
// two steps leave alone.
Buffer Chime(std::initializer_list<int> notes, double spacing, Wave wave, double ring, float sparkle) {
    Buffer out;
    double at = 0.0;
    for (int note : notes) {
        Buffer n = Tone(wave, NoteHz(note), NoteHz(note), ring);
        AttackDecay(n, 0.003, ring * 0.3);
        if (sparkle > 0.0f) {
            Buffer octave = Tone(Wave::Sine, NoteHz(note + 12), NoteHz(note + 12), ring);
            // The octave decays twice as fast as its note, so it brightens just the strike.
            AttackDecay(octave, 0.002, ring * 0.15);
            MixAt(n, octave, 0.0, sparkle);
        }
        MixAt(out, n, at);
        at += spacing;
    }
    Normalize(out, 0.8f);
    FadeEdges(out, 0.003);
    return out;
}

Buffer Blip(double fromHz, double toHz, double seconds, Wave wave) {
    Buffer out = Tone(wave, fromHz, toHz, seconds);
    AttackDecay(out, 0.002, seconds * 0.35);
    // A sine has no overtones to soften, so it skips the filter.
    if (wave != Wave::Sine) LowPass(out, 5000.0, 3000.0);
    Normalize(out, 0.75f);
    FadeEdges(out, 0.002);
    return out;
}

Buffer Whoosh(Noise& noise, double fromHz, double toHz, double seconds) {
    Buffer out = WhiteNoise(noise, seconds);
    // A lower q than in Whizz lets a wider band through, so this sounds like air rather than a
    // whistle.
    BandPass(out, fromHz, toHz, 2.0);
    Adsr(out, seconds * 0.4, seconds * 0.2, 0.6f, seconds * 0.4);
    Normalize(out, 0.7f);
    FadeEdges(out, 0.003);
    return out;
}

Buffer Voice(double fromHz, double toHz, double seconds, double formant1, double formant2) {
    // A saw through two vowel formants: enough to read as a cry, not a synth.
    Buffer source = Tone(Wave::Saw, fromHz, toHz, seconds);
    // BandPass works in place, so each formant needs its own copy of the saw.
    Buffer a = source;
    Buffer b = source;
    BandPass(a, formant1, formant1 * 0.9, 8.0);
    BandPass(b, formant2, formant2 * 0.9, 10.0);
    Buffer out = a;
    MixAt(out, b, 0.0, 0.6f);
    Tremolo(out, 6.0, 0.15f);
    Adsr(out, 0.03, 0.1, 0.8f, seconds * 0.4);
    Normalize(out, 0.85f);
    FadeEdges(out, 0.004);
    return out;
}

}  // namespace sound_gen
