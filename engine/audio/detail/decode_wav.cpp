// WAV through SDL's loader: it already knows PCM, float, A-law/mu-law and ADPCM, and it is fuzzed.
#include <SDL.h>

#include <cstring>

#include "engine/audio/detail/decoders.h"

namespace engine::detail {

std::optional<DecodedPcm> DecodeWav(std::span<const std::uint8_t> bytes, std::string& error) {
    // SDL_RWFromConstMem takes its size as an int, so the upper limit keeps the cast below from
    // overflowing.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        error = "empty or oversized WAV data";
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr) {
        error = SDL_GetError();
        return std::nullopt;
    }
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close rw on success and on failure, so no path here frees it.
    if (SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length) == nullptr) {
        error = SDL_GetError();
        return std::nullopt;
    }
    DecodedPcm pcm;
    pcm.sampleRate = spec.freq;
    pcm.channels = spec.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt{};
    // Gives 1 when conversion is needed, 0 when the data already fits and a negative value on
    // error. The rate is the same on both sides, so nothing is resampled; six channels would be
    // mixed down to two.
    const int built =
        SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, pcm.channels, spec.freq);
    if (built < 0 || spec.freq <= 0) {
        error = built < 0 ? SDL_GetError() : "bad sample rate";
        SDL_FreeWAV(buffer);
        return std::nullopt;
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate result: 1000
    // bytes with a len_mult of 2 take 2000.
    std::vector<Uint8> work(static_cast<std::size_t>(length) *
                            static_cast<std::size_t>(cvt.len_mult == 0 ? 1 : cvt.len_mult));
    if (length > 0) std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (built == 1 && SDL_ConvertAudio(&cvt) < 0) {
        error = SDL_GetError();
        return std::nullopt;
    }
    const std::size_t outBytes = built == 1 ? static_cast<std::size_t>(cvt.len_cvt) : length;
    const std::size_t frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(pcm.channels);
    // Integer division keeps whole frames: 1003 bytes of stereo give 250 frames, so 500 samples.
    pcm.samples.resize(outBytes / frameBytes * static_cast<std::size_t>(pcm.channels));
    std::memcpy(pcm.samples.data(), work.data(), pcm.samples.size() * sizeof(std::int16_t));
    return pcm;
}

}  // namespace engine::detail
