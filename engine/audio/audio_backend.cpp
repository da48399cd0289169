/*
 * Picks the sound back end: headless runs get the null one at once, while windowed runs try the
 * mixer first and fall back to silence.
 */
#include "engine/audio/audio_backend.h"

#include "engine/audio/mixer_audio_backend.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"

namespace engine {

std::unique_ptr<AudioBackend> OpenAudioBackend(const AudioBackendOptions& options) {
    if (!options.windowed) {
        Log::Info("audio: headless run, sounds go to the null back end");
        return std::make_unique<NullAudioBackend>();
    }
    std::string whyNot;
    // A null mixer is not fatal: the caller gets a back end either way.
    if (std::unique_ptr<MixerAudioBackend> mixer = MixerAudioBackend::Open(whyNot)) return mixer;
    Log::Warn("audio: no audio device ({}); the game runs silent on the null back end", whyNot);
    return std::make_unique<NullAudioBackend>();
}

}  // namespace engine
