// engine/audio/detail/mixer_device.h: RAII over the SDL audio subsystem, the mixer device and mixer chunks.
// Private to engine/audio.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::detail {

class MixerDevice {
public:
    // nullptr (and the reason) when SDL audio or the device cannot be opened.
    static std::unique_ptr<MixerDevice> Open(std::string& whyNot);
    ~MixerDevice();
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

    int rate = 0;
    Uint16 format = 0;
    int channels = 0;

private:
    MixerDevice() = default;
};

// A clip converted once to the device's format: more memory, but the mixer thread never converts.
class MixerChunk {
public:
    static std::unique_ptr<MixerChunk> Convert(const AudioClip& clip, const MixerDevice& device);
    ~MixerChunk();
    MixerChunk(const MixerChunk&) = delete;
    MixerChunk& operator=(const MixerChunk&) = delete;
    [[nodiscard]] Mix_Chunk* Get() const { return chunk_; }

private:
    MixerChunk() = default;
    std::vector<Uint8> pcm_;
    Mix_Chunk* chunk_ = nullptr;  // points into pcm_; freed (halting its channels) before pcm_ goes
};

}  // namespace engine::detail
