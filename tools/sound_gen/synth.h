// tools/sound_gen/synth.h: the small synthesiser every generated clip is made with. Mono float buffers at one
// rate; every random draw comes from a seeded source, so the same build writes the same bytes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace sound_gen {

constexpr int kRate = 22050;

using Buffer = std::vector<float>;

class Noise {
public:
    explicit Noise(std::uint64_t seed) : state_(seed == 0 ? 0x9E3779B97F4A7C15ull : seed) {}
    float Next();  // uniform in [-1, 1)
private:
    std::uint64_t state_;
};

// A seed from a clip's name, so each clip has its own repeatable noise.
std::uint64_t SeedOf(std::string_view name);

[[nodiscard]] Buffer Silence(double seconds);
[[nodiscard]] int Frames(double seconds);

enum class Wave { Sine, Square, Saw, Triangle };

// A tone whose frequency glides exponentially from `fromHz` to `toHz` over its length.
[[nodiscard]] Buffer Tone(Wave wave, double fromHz, double toHz, double seconds, float gain = 1.0f);
// A tone with an added vibrato (depth in semitones) at the given rate.
[[nodiscard]] Buffer Vibrato(Wave wave, double hz, double seconds, double rateHz, double depthSemitones);
[[nodiscard]] Buffer WhiteNoise(Noise& noise, double seconds, float gain = 1.0f);

// Envelopes and shaping, all in place.
void AttackDecay(Buffer& b, double attackSeconds, double decaySeconds);  // exponential decay after the attack
void Adsr(Buffer& b, double attack, double decay, float sustain, double release);
void FadeEdges(Buffer& b, double seconds);  // no click at either end
// One-pole filters; the cutoff may glide from `fromHz` to `toHz` across the buffer.
void LowPass(Buffer& b, double fromHz, double toHz);
void HighPass(Buffer& b, double hz);
// A two-pole resonant band-pass (state variable), for whistles, whooshes and vowel formants.
void BandPass(Buffer& b, double fromHz, double toHz, double q);
void Gain(Buffer& b, float gain);
void Distort(Buffer& b, float drive);  // soft clip, for crunch
// A few feedback echoes, a cheap room.
void Echo(Buffer& b, double delaySeconds, float feedback, int taps);
// Amplitude modulation by a raised sine (rotor blades, tremolo).
void Tremolo(Buffer& b, double rateHz, float depth);

// Mixes `src` into `dst` starting at `atSeconds`, growing `dst` when needed.
void MixAt(Buffer& dst, const Buffer& src, double atSeconds, float gain = 1.0f);
// Scales so the loudest sample is `peak`.
void Normalize(Buffer& b, float peak = 0.9f);
// Makes a loop seamless by cross-fading its last `seconds` into its start, then dropping them.
void CloseLoop(Buffer& b, double seconds);

// Musical helpers: a note number (69 = A4) to Hz.
[[nodiscard]] double NoteHz(int midiNote);

}  // namespace sound_gen
