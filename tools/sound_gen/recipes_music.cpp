// The music loops: chords held as a soft pad, an arpeggio on top, a root bass, and drums for the boss.
#include <cmath>

#include "tools/sound_gen/recipes_blocks.h"

namespace sound_gen {

Buffer Song(Noise& noise, const SongShape& s) {
    const double beat = 60.0 / s.bpm;
    const double bar = beat * 4.0;
    Buffer out;
    double at = 0.0;
    for (int r = 0; r < s.repeats; ++r) {
        for (const std::vector<int>& chord : s.chords) {
            for (int note : chord) {  // pad
                Buffer pad = Tone(s.minorFeel ? Wave::Saw : Wave::Triangle, NoteHz(note), NoteHz(note), bar);
                LowPass(pad, s.minorFeel ? 900.0 : 1400.0, s.minorFeel ? 700.0 : 1100.0);
                Adsr(pad, 0.08, 0.3, 0.6f, 0.15);
                MixAt(out, pad, at, 0.12f);
            }
            for (int step = 0; step < 8; ++step) {  // arpeggio in eighths, up then down the chord
                static constexpr int kOrder[] = {0, 1, 2, 3, 2, 1, 0, 1};
                const int idx = kOrder[step] % 4;
                const int note = idx < static_cast<int>(chord.size())
                                     ? chord[static_cast<std::size_t>(idx)] + 12
                                     : chord[0] + 24;
                Buffer n = Tone(s.lead, NoteHz(note), NoteHz(note), beat * 0.5);
                AttackDecay(n, 0.005, beat * 0.2);
                MixAt(out, n, at + step * beat * 0.5, 0.22f);
            }
            for (int b = 0; b < 4; ++b) {  // bass on every beat
                const int root = chord[0] - 12;
                Buffer bass = Tone(Wave::Sine, NoteHz(root), NoteHz(root), beat * 0.9);
                Adsr(bass, 0.01, 0.1, 0.7f, 0.1);
                MixAt(out, bass, at + b * beat, 0.35f);
            }
            if (s.drums) {
                for (int b = 0; b < 4; ++b) {
                    Buffer kick = Tone(Wave::Sine, 110.0, 45.0, 0.18);
                    AttackDecay(kick, 0.002, 0.06);
                    MixAt(out, kick, at + b * beat, 0.6f);
                    Buffer hat = WhiteNoise(noise, 0.05);
                    HighPass(hat, 6000.0);
                    AttackDecay(hat, 0.001, 0.012);
                    MixAt(out, hat, at + b * beat + beat * 0.5, 0.25f);
                    if (b % 2 == 1) {
                        Buffer snare = WhiteNoise(noise, 0.15);
                        BandPass(snare, 1800.0, 1500.0, 1.2);
                        AttackDecay(snare, 0.001, 0.045);
                        MixAt(out, snare, at + b * beat, 0.5f);
                    }
                }
            }
            at += bar;
        }
    }
    out.resize(static_cast<std::size_t>(Frames(at)) + static_cast<std::size_t>(Frames(0.25)), 0.0f);
    // The tail that rings past the last bar wraps onto the start, so the loop has no seam.
    const std::size_t loopFrames = static_cast<std::size_t>(Frames(at));
    for (std::size_t i = loopFrames; i < out.size(); ++i) out[i - loopFrames] += out[i];
    out.resize(loopFrames);
    Normalize(out, 0.8f);
    return out;
}

}  // namespace sound_gen
