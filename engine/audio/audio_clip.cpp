/*
 * Recognises sound bytes as WAV or MP3, decodes them to 16-bit PCM and wraps the result in an
 * immutable, shared clip. Both ways of decoding go through DecodePcm and differ only on failure:
 * one returns null and drops the reason, the other logs it and substitutes silence. Detection
 * looks only at the leading bytes, so passing it does not mean the data will decode.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/detail/decoders.h"
#include "engine/core/log.h"

namespace engine {

// Keeps the divisors used for frame count and length above zero: a rate of 0 or less becomes
// 22050, and any channel count but 2 becomes 1.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate > 0 ? sampleRate : 22050),
      channels_(channels == 2 ? 2 : 1),
      samples_(std::move(samples)) {}

std::shared_ptr<const AudioClip> AudioClip::Silent(std::string name, int frames) {
    // Zero or negative counts give one frame, so a silent clip is never empty.
    const std::size_t count = frames > 0 ? static_cast<std::size_t>(frames) : 1;
    return std::make_shared<const AudioClip>(std::move(name), 22050, 1, std::vector<std::int16_t>(count, 0));
}

// A frame holds one sample per channel: 44100 stereo samples are 22050 frames, which last 1 second
// at 22050 Hz.
std::int64_t AudioClip::FrameCount() const {
    return static_cast<std::int64_t>(samples_.size()) / channels_;
}

double AudioClip::LengthSeconds() const {
    return static_cast<double>(FrameCount()) / static_cast<double>(sampleRate_);
}

// Each length check comes first, so short input is never indexed past its end. Bytes FF FB 90 00
// pass as MP3: FB & E0 is E0, FB & 18 is 18, FB & 06 is 02, and 90 & F0 is 90.
AudioFormat DetectAudioFormat(std::span<const std::uint8_t> b) {
    if (b.size() >= 12 && b[0] == 'R' && b[1] == 'I' && b[2] == 'F' && b[3] == 'F' && b[8] == 'W' &&
        b[9] == 'A' && b[10] == 'V' && b[11] == 'E') {
        return AudioFormat::Wav;
    }
    if (b.size() >= 3 && b[0] == 'I' && b[1] == 'D' && b[2] == '3') return AudioFormat::Mp3;
    // An MPEG audio frame: 11 sync bits, a defined version, layer III, a bit-rate index that is not "bad".
    if (b.size() >= 4 && b[0] == 0xFF && (b[1] & 0xE0) == 0xE0 && (b[1] & 0x18) != 0x08 &&
        (b[1] & 0x06) == 0x02 && (b[2] & 0xF0) != 0xF0) {
        return AudioFormat::Mp3;
    }
    return AudioFormat::Unknown;
}

namespace {

std::optional<detail::DecodedPcm> DecodePcm(std::span<const std::uint8_t> bytes, std::string& error) {
    std::optional<detail::DecodedPcm> pcm;
    switch (DetectAudioFormat(bytes)) {
        case AudioFormat::Wav:
            pcm = detail::DecodeWav(bytes, error);
            break;
        case AudioFormat::Mp3:
            pcm = detail::DecodeMp3(bytes, error);
            break;
        case AudioFormat::Unknown:
            error = bytes.empty() ? "no bytes" : "neither WAV nor MP3";
            break;
    }
    return pcm;
}

}  // namespace

std::shared_ptr<const AudioClip> TryDecodeAudioClip(std::string name, std::span<const std::uint8_t> bytes) {
    std::string error;
    std::optional<detail::DecodedPcm> pcm = DecodePcm(bytes, error);
    if (!pcm) return nullptr;
    return std::make_shared<const AudioClip>(std::move(name), pcm->sampleRate, pcm->channels,
                                             std::move(pcm->samples));
}

std::shared_ptr<const AudioClip> DecodeAudioClip(std::string name, std::span<const std::uint8_t> bytes) {
    std::string error;
    std::optional<detail::DecodedPcm> pcm = DecodePcm(bytes, error);
    if (!pcm) {
        Log::Warn("audio: clip '{}' could not be decoded ({}); it plays silence", name, error);
        return AudioClip::Silent(std::move(name));
    }
    return std::make_shared<const AudioClip>(std::move(name), pcm->sampleRate, pcm->channels,
                                             std::move(pcm->samples));
}

std::shared_ptr<const AudioClip> DecodeAudioClip(std::string name, std::string_view bytes) {
    // Views the same bytes as unsigned without copying them.
    return DecodeAudioClip(std::move(name),
                           std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace engine
