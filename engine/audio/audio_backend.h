// engine/audio/audio_backend.h: what a sound back end does (voices on and off); the mixer and the null
// recorder implement it. Game code talks to AudioSource and AudioSystem, never to a back end directly.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine {

// Which bus a voice plays on: music is kept apart so a back end can treat it as the music channel.
enum class AudioChannel { Sound, Music };

// Names one playing clip. Ids are unique in the process, across back ends, and never reused; 0 names none.
using VoiceId = std::uint64_t;

struct VoiceStart {
    float volume = 1.0f;  // 0..1
    bool loop = false;
    bool oneShot = false;  // an overlapping PlayOneShot rather than the source's own clip
    AudioChannel channel = AudioChannel::Sound;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    [[nodiscard]] virtual const char* Name() const = 0;

    // Starts the clip from its beginning on a new voice. Returns 0 when no voice could be had (logged).
    // A voice started while the listener is paused waits, paused, until the listener resumes.
    [[nodiscard]] virtual VoiceId Start(const std::shared_ptr<const AudioClip>& clip,
                                        const VoiceStart& start) = 0;
    // Unknown or finished ids are ignored by all of these.
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // True from Start until the clip ends (never, for a loop) or is stopped; paused voices still count.
    [[nodiscard]] virtual bool IsActive(VoiceId voice) const = 0;

    // The listener pause: holds every voice where it is, without touching the voices' own pause flags.
    virtual void SetListenerPaused(bool paused) = 0;
    // Advances by one frame's real step; ends finished voices.
    virtual void Tick(double realSeconds) = 0;

protected:
    static VoiceId NextVoiceId();
};

struct AudioBackendOptions {
    bool windowed = false;  // a headless run never opens a device
};

// The mixer when windowed and a device opens; otherwise the null back end, with a log line saying why.
[[nodiscard]] std::unique_ptr<AudioBackend> OpenAudioBackend(const AudioBackendOptions& options);

}  // namespace engine
