/*
 * Plays one main clip and any number of overlapping one-shots, holding only the voice ids that the
 * world's audio back end gave out. One pause flag covers them all. Play and PlayOneShot reach the
 * system through Audio(), which makes it on first use; the other methods use ExistingAudio() and
 * do without when there is none. One-shots that have ended leave the list when a later call prunes
 * it, not by a callback.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// The audio system if this world has one. Teardown must not create a service in a world being destroyed.
AudioSystem* ExistingAudio() {
    World* world = World::Current();
    if (world == nullptr || !world->HasService<AudioSystem>()) return nullptr;
    return &world->Service<AudioSystem>();
}

float Clamp01(float v) {
    // NaN and both infinities give 0, so positive infinity is silent rather than full volume.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

// The voice id and the one-shots stay at their defaults; a copied id would let the copy's
// destructor stop the original's sound.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentBase(other),
      clip_(other.clip_),
      volume_(other.volume_),
      loop_(other.loop_),
      channel_(other.channel_) {}

AudioSource::~AudioSource() {
    Stop();
}

bool AudioSource::CanPlay() {
    if (IsActiveAndEnabled()) return true;
    if (!warnedInactive_) {
        warnedInactive_ = true;
        Log::Warn("audio: source '{}' is disabled or inactive; it plays nothing",
                  gameObject_ != nullptr ? GetGameObject().Name() : std::string("?"));
    }
    return false;
}

void AudioSource::Play() {
    if (!CanPlay() || clip_ == nullptr) return;
    AudioBackend& backend = Audio().Backend();
    backend.Stop(voice_);
    paused_ = false;
    // Play clears the shared pause flag, so held one-shots must resume too; a later UnPause would
    // return early and leave them stuck.
    for (const OneShot& s : oneShots_) backend.SetPaused(s.voice, false);
    voice_ = backend.Start(clip_, {.volume = volume_, .loop = loop_, .oneShot = false, .channel = channel_});
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!CanPlay() || clip == nullptr) return;
    PruneEnded();
    const float scale = Clamp01(volumeScale);
    AudioBackend& backend = Audio().Backend();
    const VoiceId voice =
        backend.Start(clip, {.volume = volume_ * scale, .loop = false, .oneShot = true, .channel = channel_});
    if (voice == 0) return;
    // A one-shot started on a paused source joins the hold and is released by UnPause or Play.
    if (paused_) backend.SetPaused(voice, true);
    oneShots_.push_back({voice, scale});
}

void AudioSource::Stop() {
    paused_ = false;
    AudioSystem* audio = ExistingAudio();
    if (audio != nullptr) {
        audio->Backend().Stop(voice_);
        for (const OneShot& s : oneShots_) audio->Backend().Stop(s.voice);
    }
    // The ids are forgotten even when no audio system is left.
    voice_ = 0;
    oneShots_.clear();
}

void AudioSource::Pause() {
    AudioSystem* audio = ExistingAudio();
    if (audio == nullptr) return;
    PruneEnded();
    // Leaving paused_ false here keeps a later PlayOneShot on an idle source from starting held.
    if (!audio->Backend().IsActive(voice_) && oneShots_.empty()) return;  // nothing to hold
    paused_ = true;
    audio->Backend().SetPaused(voice_, true);
    for (const OneShot& s : oneShots_) audio->Backend().SetPaused(s.voice, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    AudioSystem* audio = ExistingAudio();
    if (audio == nullptr) return;
    audio->Backend().SetPaused(voice_, false);
    for (const OneShot& s : oneShots_) audio->Backend().SetPaused(s.voice, false);
}

bool AudioSource::IsPlaying() const {
    if (paused_) return false;
    AudioSystem* audio = ExistingAudio();
    if (audio == nullptr) return false;
    PruneEnded();
    return audio->Backend().IsActive(voice_) || !oneShots_.empty();
}

void AudioSource::PruneEnded() const {
    AudioSystem* audio = ExistingAudio();
    if (audio == nullptr) {
        oneShots_.clear();
        return;
    }
    std::erase_if(oneShots_, [audio](const OneShot& s) { return !audio->Backend().IsActive(s.voice); });
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the same clip again leaves it playing; clips are compared by pointer, not by
    // content.
    if (clip == clip_) return;
    if (AudioSystem* audio = ExistingAudio()) audio->Backend().Stop(voice_);
    voice_ = 0;
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = Clamp01(volume);
    AudioSystem* audio = ExistingAudio();
    if (audio == nullptr) return;
    audio->Backend().SetVolume(voice_, volume_);
    // The scale is kept per one-shot so the volume can be reapplied: with scale 0.5, a drop in
    // volume from 1 to 0.5 takes the voice from 0.5 to 0.25.
    for (const OneShot& s : oneShots_) audio->Backend().SetVolume(s.voice, volume_ * s.scale);
}

}  // namespace engine
