// tests/engine/audio/wav_writer.h: builds small WAV files byte by byte, so decoding is checked against
// samples the test chose.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace audio_test {

inline void Put(std::string& s, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A canonical PCM WAV: `data` holds the raw little-endian samples.
inline std::string MakeWav(int rate, int channels, int bits, const std::string& data) {
    std::string s = "RIFF";
    Put(s, static_cast<std::uint32_t>(36 + data.size()), 4);
    s += "WAVEfmt ";
    Put(s, 16, 4);
    Put(s, 1, 2);  // PCM
    Put(s, static_cast<std::uint32_t>(channels), 2);
    Put(s, static_cast<std::uint32_t>(rate), 4);
    Put(s, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
    Put(s, static_cast<std::uint32_t>(channels * bits / 8), 2);
    Put(s, static_cast<std::uint32_t>(bits), 2);
    s += "data";
    Put(s, static_cast<std::uint32_t>(data.size()), 4);
    return s + data;
}

inline std::string Pcm16(const std::vector<std::int16_t>& samples) {
    std::string s;
    for (std::int16_t v : samples) Put(s, static_cast<std::uint16_t>(v), 2);
    return s;
}

}  // namespace audio_test
