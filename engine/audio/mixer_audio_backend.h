// engine/audio/mixer_audio_backend.h: the real back end over SDL2_mixer. One mixer channel per voice;
// music voices are tagged as the music channel group. Main thread only, like the rest of the engine.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

namespace detail {
class MixerDevice;
class MixerChunk;
}  // namespace detail

class MixerAudioBackend final : public AudioBackend {
public:
    // Opens the default output device; nullptr with the reason in `whyNot` when there is none.
    [[nodiscard]] static std::unique_ptr<MixerAudioBackend> Open(std::string& whyNot);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    [[nodiscard]] const char* Name() const override { return "SDL_mixer"; }
    [[nodiscard]] VoiceId Start(const std::shared_ptr<const AudioClip>& clip,
                                const VoiceStart& start) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    [[nodiscard]] bool IsActive(VoiceId voice) const override;
    void SetListenerPaused(bool paused) override;
    void Tick(double realSeconds) override;

    // The device's format after opening (tests, logs).
    [[nodiscard]] int DeviceRate() const;
    [[nodiscard]] int DeviceChannels() const;
    [[nodiscard]] int ChannelCount() const { return static_cast<int>(slots_.size()); }

private:
    struct Slot {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;  // keeps the clip (and so its chunk) alive while it plays
        bool loop = false;
        bool paused = false;
        bool pending = false;  // started while the listener was paused: plays when it resumes
        float volume = 1.0f;
    };
    struct CachedChunk {
        std::weak_ptr<const AudioClip> clip;
        std::unique_ptr<detail::MixerChunk> chunk;
    };
    explicit MixerAudioBackend(std::unique_ptr<detail::MixerDevice> device);
    int SlotOf(VoiceId voice) const;
    int FreeSlot();
    detail::MixerChunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    void Begin(int channel);
    void Release(int channel);

    std::unique_ptr<detail::MixerDevice> device_;  // closed last
    std::unordered_map<const AudioClip*, CachedChunk> chunks_;
    std::vector<Slot> slots_;
    bool listenerPaused_ = false;
    bool warnedFull_ = false;
};

}  // namespace engine
