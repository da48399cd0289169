// engine/audio/audio_system.h: the world's audio: which back end plays, the listener pause, and the tick that
// lets finished sounds end. One per world (World::Service); reach it through engine::Audio().
#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/core/frame_time.h"

namespace engine {

class NullAudioBackend;

class AudioSystem {
public:
    AudioSystem();  // starts on the null back end: a world never needs a device
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Replaces the back end (the runtime does this once at start-up). Voices of the old one end; a null
    // pointer selects the null back end. The listener pause carries over.
    void UseBackend(std::unique_ptr<AudioBackend> backend);
    [[nodiscard]] AudioBackend& Backend() { return *backend_; }
    // The recording back end when it is the one in use, else nullptr (tests assert on it).
    [[nodiscard]] NullAudioBackend* Recorder();

    // Global pause of every sound and the music (the game's pause menu, an ad on screen).
    void SetListenerPaused(bool paused);
    [[nodiscard]] bool IsListenerPaused() const { return listenerPaused_; }

    // Once per frame, after the update phase: audio runs on real (unscaled) time, like a sound card does.
    void Tick(const FrameTime& time);

private:
    std::unique_ptr<AudioBackend> backend_;
    bool listenerPaused_ = false;
};

}  // namespace engine
