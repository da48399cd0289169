// tools/sound_gen/recipes_blocks.h: the shared building blocks the recipes are written in.
#pragma once

#include <initializer_list>
#include <vector>

#include "tools/sound_gen/synth.h"

namespace sound_gen {

struct ShotShape {
    double seconds = 0.35;
    double decay = 0.05;       // of the crack
    double brightHz = 6000.0;  // crack cutoff at the start
    double thumpHz = 120.0;    // the body's low pitch
    float body = 0.8f;         // how much low thump under the crack
    float tail = 0.0f;         // echo feedback: a sniper's report rolling off the hills
};

Buffer Gunshot(Noise& noise, const ShotShape& shape);
Buffer Explosion(Noise& noise, double seconds);
Buffer MetalHit(Noise& noise, double baseHz);
Buffer Whizz(Noise& noise, double fromHz, double toHz, double seconds);
Buffer Chime(std::initializer_list<int> notes, double spacing, Wave wave, double ring, float sparkle);
Buffer Blip(double fromHz, double toHz, double seconds, Wave wave);
Buffer Whoosh(Noise& noise, double fromHz, double toHz, double seconds);
Buffer Voice(double fromHz, double toHz, double seconds, double formant1, double formant2);

// Music: a bar-by-bar chord loop with an arpeggio, a bass line and optional drums.
struct SongShape {
    int bpm = 120;
    std::vector<std::vector<int>> chords;  // one chord (note numbers) per bar
    int repeats = 2;
    Wave lead = Wave::Triangle;
    bool drums = false;
    bool minorFeel = false;  // a lower, darker pad
};
Buffer Song(Noise& noise, const SongShape& shape);

}  // namespace sound_gen
