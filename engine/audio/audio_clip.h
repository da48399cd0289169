// engine/audio/audio_clip.h: a decoded sound, as 16-bit PCM, and the decoder that makes one from file bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Samples are interleaved when channels is 2. A clip never changes once made, so back ends may cache
    // their own converted copy keyed by it.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

    // A clip of silence, one frame long unless told otherwise: what a missing sound plays.
    [[nodiscard]] static std::shared_ptr<const AudioClip> Silent(std::string name, int frames = 1);

    [[nodiscard]] const std::string& Name() const { return name_; }
    [[nodiscard]] int SampleRate() const { return sampleRate_; }
    [[nodiscard]] int Channels() const { return channels_; }
    [[nodiscard]] std::int64_t FrameCount() const;
    [[nodiscard]] double LengthSeconds() const;
    [[nodiscard]] const std::vector<std::int16_t>& Samples() const { return samples_; }

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<std::int16_t> samples_;
};

enum class AudioFormat { Unknown, Wav, Mp3 };

// Tells the format from the bytes themselves ("RIFF....WAVE", an ID3 tag or an MPEG frame header), never from
// a file name: bundles name their files by digest.
[[nodiscard]] AudioFormat DetectAudioFormat(std::span<const std::uint8_t> bytes);

// Decodes WAV or MP3 bytes into a clip named `name`. Bytes that are empty, of an unknown kind or corrupt give
// a one-frame silent clip and one warning naming the clip, so a broken sound never stops the game.
[[nodiscard]] std::shared_ptr<const AudioClip> DecodeAudioClip(std::string name,
                                                               std::span<const std::uint8_t> bytes);
[[nodiscard]] std::shared_ptr<const AudioClip> DecodeAudioClip(std::string name, std::string_view bytes);
// The same on any thread and without the warning: nullptr when the bytes cannot be decoded, so the caller can
// decode again on the main thread for the warning and the silent clip.
[[nodiscard]] std::shared_ptr<const AudioClip> TryDecodeAudioClip(std::string name,
                                                                  std::span<const std::uint8_t> bytes);

}  // namespace engine
