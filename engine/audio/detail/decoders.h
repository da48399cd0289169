// engine/audio/detail/decoders.h: the format decoders behind DecodeAudioClip. Private to engine/audio.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::detail {

struct DecodedPcm {
    int sampleRate = 0;
    int channels = 0;  // 1 or 2
    std::vector<std::int16_t> samples;
};

// Both return nullopt (and fill `error`) on corrupt or unsupported data; neither throws.
std::optional<DecodedPcm> DecodeWav(std::span<const std::uint8_t> bytes, std::string& error);
std::optional<DecodedPcm> DecodeMp3(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace engine::detail
