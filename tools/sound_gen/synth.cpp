/*
 * Makes mono float sample buffers and shapes them in place. The sources return a new Buffer whose
 * length comes from Frames; filters, envelopes and effects then rewrite it, and MixAt, Echo and
 * CloseLoop can also change its length. Noise carries its state from one draw to the next, so the
 * order of draws decides the samples. Mixing can push samples past 1, so Normalize belongs after
 * the last mix.
 */
#include "tools/sound_gen/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sound_gen {

// The top 53 bits divided by 2^52 give 0 to 2, shifted to -1 to 1. A zero state would stay zero
// through the shifts and give a constant -1.
float Noise::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<float>(static_cast<double>(state_ >> 11) / 4503599627370496.0 - 1.0);
}

std::uint64_t SeedOf(std::string_view name) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

// At least one frame, so buffers made from a duration are never empty.
int Frames(double seconds) {
    return std::max(1, static_cast<int>(std::lround(seconds * kRate)));
}

Buffer Silence(double seconds) {
    return Buffer(static_cast<std::size_t>(Frames(seconds)), 0.0f);
}

namespace {
double Shape(Wave wave, double phase) {  // phase in [0, 1)
    switch (wave) {
        case Wave::Sine:
            return std::sin(2.0 * std::numbers::pi * phase);
        case Wave::Square:
            return phase < 0.5 ? 1.0 : -1.0;
        case Wave::Saw:
            return 2.0 * phase - 1.0;
        case Wave::Triangle:
            return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    }
    return 0.0;
}
// Moves by equal ratios, as pitch is heard: halfway from 100 to 400 Hz is 200, not 250. Both ends
// must be above zero.
double Glide(double from, double to, double t) {
    return from * std::pow(to / from, t);
}
}  // namespace

Buffer Tone(Wave wave, double fromHz, double toHz, double seconds, float gain) {
    Buffer b = Silence(seconds);
    double phase = 0.0;
    const double n = static_cast<double>(b.size());
    for (std::size_t i = 0; i < b.size(); ++i) {
        b[i] = gain * static_cast<float>(Shape(wave, phase));
        // Adding up the phase step by step keeps the wave unbroken while the pitch moves.
        phase += Glide(fromHz, toHz, static_cast<double>(i) / n) / kRate;
        // Shape needs a phase below 1; floor also copes with a step longer than a whole cycle.
        phase -= std::floor(phase);
    }
    return b;
}

Buffer Vibrato(Wave wave, double hz, double seconds, double rateHz, double depthSemitones) {
    Buffer b = Silence(seconds);
    double phase = 0.0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        b[i] = static_cast<float>(Shape(wave, phase));
        // Swings the pitch by depthSemitones both up and down; 12 would double and halve the
        // frequency.
        const double semis = depthSemitones * std::sin(2.0 * std::numbers::pi * rateHz * t);
        phase += hz * std::pow(2.0, semis / 12.0) / kRate;
        phase -= std::floor(phase);
    }
    return b;
}

Buffer WhiteNoise(Noise& noise, double seconds, float gain) {
    Buffer b = Silence(seconds);
    for (float& s : b) s = gain * noise.Next();
    return b;
}

void AttackDecay(Buffer& b, double attackSeconds, double decaySeconds) {
    // An attack of at least one frame avoids dividing by zero and makes the first sample silent.
    // decaySeconds is the time to fall to about 37%, not to silence.
    const double attack = std::max(1.0, attackSeconds * kRate);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i);
        const double env = t < attack ? t / attack : std::exp(-(t - attack) / (decaySeconds * kRate));
        b[i] *= static_cast<float>(env);
    }
}

// A stage of zero length is not entered, so it can't divide by zero. The release multiplies
// whatever level the other stages give, so it may overlap them.
void Adsr(Buffer& b, double attack, double decay, float sustain, double release) {
    const double n = static_cast<double>(b.size()) / kRate;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double env = sustain;
        if (t < attack) {
            env = t / attack;
        } else if (t < attack + decay) {
            env = 1.0 - (1.0 - sustain) * (t - attack) / decay;
        }
        if (t > n - release) env *= std::max(0.0, (n - t) / release);
        b[i] *= static_cast<float>(env);
    }
}

void FadeEdges(Buffer& b, double seconds) {
    // Capped at half the buffer, so the two fades don't overlap.
    const std::size_t n = std::min(b.size() / 2, static_cast<std::size_t>(Frames(seconds)));
    for (std::size_t i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(n);
        b[i] *= k;
        b[b.size() - 1 - i] *= k;
    }
}

void LowPass(Buffer& b, double fromHz, double toHz) {
    float y = 0.0f;
    const double n = static_cast<double>(b.size());
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double hz = Glide(fromHz, toHz, static_cast<double>(i) / n);
        const float a = static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * hz / kRate));
        // y follows the input by a fraction a; a lower cutoff gives a smaller a and a duller
        // sound.
        y += a * (b[i] - y);
        b[i] = y;
    }
}

void HighPass(Buffer& b, double hz) {
    const float a = static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * hz / kRate));
    float low = 0.0f;
    for (float& s : b) {
        low += a * (s - low);
        // Subtracts the low-passed signal, which leaves the highs.
        s -= low;
    }
}

void BandPass(Buffer& b, double fromHz, double toHz, double q) {
    float low = 0.0f;
    float band = 0.0f;
    const double n = static_cast<double>(b.size());
    const float damp = static_cast<float>(1.0 / q);
    for (std::size_t i = 0; i < b.size(); ++i) {
        // At a sixth of the sample rate f reaches 2 * sin(30 degrees) = 1; the cap keeps the
        // filter from running away above that.
        const double hz = std::min(Glide(fromHz, toHz, static_cast<double>(i) / n), kRate / 6.0);
        const float f = static_cast<float>(2.0 * std::sin(std::numbers::pi * hz / kRate));
        // low, high and band feed one another, so their order matters. A higher q means less
        // damping and a narrower band.
        low += f * band;
        const float high = b[i] - low - damp * band;
        band += f * high;
        b[i] = band;
    }
}

void Gain(Buffer& b, float gain) {
    for (float& s : b) s *= gain;
}

void Distort(Buffer& b, float drive) {
    // tanh holds samples within -1 to 1: at a drive of 2.5, 0.1 becomes about 0.245 and 1 about
    // 0.987.
    for (float& s : b) s = std::tanh(drive * s);
}

void Echo(Buffer& b, double delaySeconds, float feedback, int taps) {
    const std::size_t delay = static_cast<std::size_t>(Frames(delaySeconds));
    const std::size_t original = b.size();
    b.resize(original + delay * static_cast<std::size_t>(taps), 0.0f);
    // Reads samples that already hold echoes, so repeats fade as 0.45, 0.2025 and so on. taps sets
    // the added length, not a limit on repeats.
    for (std::size_t i = delay; i < b.size(); ++i) b[i] += feedback * b[i - delay];
}

void Tremolo(Buffer& b, double rateHz, float depth) {
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double m = 0.5 + 0.5 * std::sin(2.0 * std::numbers::pi * rateHz * t);
        // The gain swings between 1 - depth and 1, so a depth of 0.85 dips to 0.15.
        b[i] *= static_cast<float>(1.0 - depth + depth * m);
    }
}

void MixAt(Buffer& dst, const Buffer& src, double atSeconds, float gain) {
    const std::size_t start = static_cast<std::size_t>(std::max(0L, std::lround(atSeconds * kRate)));
    // Grows dst to fit, so recipes can start from an empty Buffer; it does not shrink it.
    if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[start + i] += gain * src[i];
}

void Normalize(Buffer& b, float peak) {
    float loudest = 0.0f;
    for (float s : b) loudest = std::max(loudest, std::fabs(s));
    // A silent buffer stays as it is, since there is no peak to scale.
    if (loudest > 0.0f) Gain(b, peak / loudest);
}

void CloseLoop(Buffer& b, double seconds) {
    const std::size_t n = std::min(b.size() / 2, static_cast<std::size_t>(Frames(seconds)));
    const std::size_t tail = b.size() - n;
    for (std::size_t i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(n);
        // The first sample becomes b[tail], which follows on from the new last sample b[tail - 1],
        // so the seam is continuous. The buffer gets n samples shorter.
        b[i] = b[i] * k + b[tail + i] * (1.0f - k);
    }
    b.resize(tail);
}

double NoteHz(int midiNote) {
    // Note 69 is 440 Hz and 12 notes double it, so 81 is 880 Hz.
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

}  // namespace sound_gen
