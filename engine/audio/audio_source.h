// engine/audio/audio_source.h: a component that plays clips: its own clip (play, loop, pause, stop) plus
// overlapping one-shots. Sources play through the current world's AudioSystem.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource final : public ComponentBase<AudioSource, Behaviour> {
public:
    AudioSource() = default;
    // A copy (Instantiate) takes the settings and the clip, never the sounds playing on the original.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;
    [[nodiscard]] const char* TypeName() const override { return "AudioSource"; }

    // Playing. A source that is disabled or on an inactive object plays nothing (one warning per source).
    void Play();  // the source's clip from its start; restarts it when already playing; no clip: nothing
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);  // overlaps freely
    void Stop();   // the clip and every one-shot of this source
    void Pause();  // holds the clip and the one-shots where they are
    void UnPause();

    // True while the clip or a one-shot has not ended, unless the source is paused.
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool IsPaused() const { return paused_; }

    // Settings.
    // A different clip stops the one playing (one-shots keep going); null leaves the source empty.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    [[nodiscard]] const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    [[nodiscard]] bool HasClip() const { return clip_ != nullptr; }
    // Length of the source's clip in seconds; 0 without one.
    [[nodiscard]] double ClipLengthSeconds() const { return clip_ ? clip_->LengthSeconds() : 0.0; }
    // 0..1 (out-of-range and NaN are clamped); applies at once to everything this source is playing.
    void SetVolume(float volume);
    [[nodiscard]] float Volume() const { return volume_; }
    // Takes effect at the next Play.
    void SetLoop(bool loop) { loop_ = loop; }
    [[nodiscard]] bool IsLooping() const { return loop_; }
    // Music sources play on the back end's music channel.
    void SetChannel(AudioChannel channel) { channel_ = channel; }
    [[nodiscard]] AudioChannel Channel() const { return channel_; }

    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    struct OneShot {
        VoiceId voice = 0;
        float scale = 1.0f;
    };
    bool CanPlay();
    void PruneEnded() const;

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool paused_ = false;
    bool warnedInactive_ = false;
    AudioChannel channel_ = AudioChannel::Sound;
    VoiceId voice_ = 0;
    mutable std::vector<OneShot> oneShots_;  // pruned as they end, so a busy gun does not grow the list
};

}  // namespace engine
