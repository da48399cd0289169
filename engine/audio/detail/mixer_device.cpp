/*
 * Opens the audio output through SDL_mixer and converts clips into chunks it can play directly.
 * MixerDevice::Open stores the format the device really got, and MixerChunk::Convert targets that
 * format, so a chunk fits just the device it was converted for. Chunks have to be destroyed before
 * their device, whose destructor closes the mixer they are freed through.
 */
#include "engine/audio/detail/mixer_device.h"

namespace engine::detail {

std::unique_ptr<MixerDevice> MixerDevice::Open(std::string& whyNot) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        whyNot = SDL_GetError();
        return nullptr;
    }
    // Small buffers keep shots tight with the muzzle flash; 44.1 kHz stereo is what every device takes.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        whyNot = Mix_GetError();
        // No MixerDevice exists yet whose destructor would undo the subsystem start.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerDevice> device(new MixerDevice());
    Mix_QuerySpec(&device->rate, &device->format, &device->channels);
    return device;
}

MixerDevice::~MixerDevice() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<MixerChunk> MixerChunk::Convert(const AudioClip& clip, const MixerDevice& device) {
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip.Channels()), clip.SampleRate(),
                           device.format, static_cast<Uint8>(device.channels), device.rate);
    if (stream == nullptr) return nullptr;
    const auto& samples = clip.Samples();
    bool ok = samples.empty() || SDL_AudioStreamPut(stream, samples.data(),
                                                    static_cast<int>(samples.size() * sizeof(Sint16))) == 0;
    // The stream can hold back samples while resampling; without the flush the end of the clip
    // would be missing from the available count.
    ok = ok && SDL_AudioStreamFlush(stream) == 0;
    std::unique_ptr<MixerChunk> out(new MixerChunk());
    if (ok) {
        out->pcm_.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
        const int got = SDL_AudioStreamGet(stream, out->pcm_.data(), static_cast<int>(out->pcm_.size()));
        out->pcm_.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    }
    SDL_FreeAudioStream(stream);
    if (!ok) return nullptr;
    // For 16-bit stereo this is 16 / 8 * 2 = 4 bytes.
    const int frameBytes = SDL_AUDIO_BITSIZE(device.format) / 8 * device.channels;
    if (out->pcm_.empty()) out->pcm_.assign(static_cast<std::size_t>(frameBytes), 0);  // one silent frame
    // The mixer keeps this pointer instead of copying the samples, so pcm_ must not be resized
    // from here on.
    out->chunk_ = Mix_QuickLoad_RAW(out->pcm_.data(), static_cast<Uint32>(out->pcm_.size()));
    if (out->chunk_ == nullptr) return nullptr;
    return out;
}

MixerChunk::~MixerChunk() {
    if (chunk_ != nullptr) Mix_FreeChunk(chunk_);
}

}  // namespace engine::detail
