/*
 * Forwards the listener pause and the frame tick to the installed back end, and keeps backend_
 * non-null from construction on, so the calls here need no null check.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

AudioSystem& Audio() {
    return World::Current()->Service<AudioSystem>();
}

AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::UseBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    // Replayed after the swap because a new back end has not seen earlier pause calls;
    // listenerPaused_ here is the copy that outlives it.
    backend_->SetListenerPaused(listenerPaused_);
    Log::Info("audio: using the {} back end", backend_->Name());
}

NullAudioBackend* AudioSystem::Recorder() {
    return dynamic_cast<NullAudioBackend*>(backend_.get());
}

void AudioSystem::SetListenerPaused(bool paused) {
    listenerPaused_ = paused;
    backend_->SetListenerPaused(paused);
}

void AudioSystem::Tick(const FrameTime& time) {
    backend_->Tick(time.unscaledDeltaSeconds);
}

}  // namespace engine
