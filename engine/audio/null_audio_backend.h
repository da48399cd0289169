// engine/audio/null_audio_backend.h: the headless back end. Plays nothing, records every start, and ends
// voices after their clip's length as it is ticked, so "play, then act when it ends" works in tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
    // One entry per Start, in order; time is this back end's clock (the sum of its ticks). Past kHistoryLimit
    // entries the older half is dropped, so an hours-long headless run stays small.
    struct PlayRecord {
        std::string clip;
        float volume = 1.0f;
        bool loop = false;
        bool oneShot = false;
        AudioChannel channel = AudioChannel::Sound;
        double timeSeconds = 0.0;
    };
    // A voice that has not ended yet.
    struct LiveVoice {
        VoiceId id = 0;
        std::string clip;
        float volume = 1.0f;
        bool loop = false;
        bool paused = false;
        AudioChannel channel = AudioChannel::Sound;
        double remainingSeconds = 0.0;  // for a loop, what is left of the current pass
        double lengthSeconds = 0.0;
    };

    static constexpr std::size_t kHistoryLimit = 100000;

    [[nodiscard]] const char* Name() const override { return "null"; }
    [[nodiscard]] VoiceId Start(const std::shared_ptr<const AudioClip>& clip,
                                const VoiceStart& start) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    [[nodiscard]] bool IsActive(VoiceId voice) const override;
    void SetListenerPaused(bool paused) override { listenerPaused_ = paused; }
    void Tick(double realSeconds) override;

    // What tests read.
    [[nodiscard]] const std::vector<PlayRecord>& History() const { return history_; }
    [[nodiscard]] int PlayCount(std::string_view clip) const;
    void ClearHistory() { history_.clear(); }
    [[nodiscard]] const std::vector<LiveVoice>& LiveVoices() const { return live_; }
    // A clip a player would hear now: live, not paused, listener running and volume above 0.
    [[nodiscard]] bool IsAudible(std::string_view clip) const;
    [[nodiscard]] bool IsListenerPaused() const { return listenerPaused_; }
    [[nodiscard]] double NowSeconds() const { return nowSeconds_; }

private:
    LiveVoice* Find(VoiceId voice);
    std::vector<PlayRecord> history_;
    std::vector<LiveVoice> live_;
    double nowSeconds_ = 0.0;
    bool listenerPaused_ = false;
};

}  // namespace engine
