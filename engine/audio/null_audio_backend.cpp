/*
 * Simulates playback against a clock that advances only in Tick. Start writes one record to
 * history_, which keeps what was played, and one voice to live_, which the stop, pause and volume
 * calls act on. Tick takes time off the running voices and removes those that have ended, while a
 * loop stays until it is stopped.
 */
#include "engine/audio/null_audio_backend.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

// One counter serves all back ends, so an id from a replaced back end matches no voice in its
// successor. Counting starts at 1 because 0 stands for no voice.
VoiceId AudioBackend::NextVoiceId() {
    static std::atomic<VoiceId> next{1};
    return next.fetch_add(1);
}

namespace {
// Ticks are float steps; without slack a 0.5 s clip stepped at 1/60 s could outlive its 30th frame.
constexpr double kEndSlackSeconds = 1e-6;
float Clamp01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
}  // namespace

VoiceId NullAudioBackend::Start(const std::shared_ptr<const AudioClip>& clip, const VoiceStart& start) {
    // A null clip is still recorded and gets a voice of zero length, which ends at the next tick
    // with the listener running, unless it loops.
    const std::string name = clip ? clip->Name() : std::string();
    const double length = clip ? clip->LengthSeconds() : 0.0;
    const float volume = Clamp01(start.volume);
    if (history_.size() >= kHistoryLimit) {
        history_.erase(history_.begin(), history_.begin() + static_cast<std::ptrdiff_t>(kHistoryLimit / 2));
    }
    history_.push_back({name, volume, start.loop, start.oneShot, start.channel, nowSeconds_});
    const VoiceId id = NextVoiceId();
    live_.push_back({id, name, volume, start.loop, false, start.channel, length, length});
    return id;
}

NullAudioBackend::LiveVoice* NullAudioBackend::Find(VoiceId voice) {
    // The pointer refers into live_ and is good only until a voice is added or removed.
    for (LiveVoice& v : live_) {
        if (v.id == voice) return &v;
    }
    return nullptr;
}

void NullAudioBackend::Stop(VoiceId voice) {
    std::erase_if(live_, [voice](const LiveVoice& v) { return v.id == voice; });
}

void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (LiveVoice* v = Find(voice)) v->paused = paused;
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (LiveVoice* v = Find(voice)) v->volume = Clamp01(volume);
}

bool NullAudioBackend::IsActive(VoiceId voice) const {
    return std::any_of(live_.begin(), live_.end(), [voice](const LiveVoice& v) { return v.id == voice; });
}

void NullAudioBackend::Tick(double realSeconds) {
    // A negative or non-finite step counts as 0; a single NaN would otherwise stay in the clock
    // for good.
    const double step = std::isfinite(realSeconds) && realSeconds > 0.0 ? realSeconds : 0.0;
    nowSeconds_ += step;
    // The clock has already moved on by now: a listener pause freezes the voices, not the record
    // times.
    if (listenerPaused_) return;
    for (LiveVoice& v : live_) {
        if (v.paused) continue;
        v.remainingSeconds -= step;
        // The length test keeps a zero out of fmod, which would return NaN.
        if (v.loop && v.lengthSeconds > 0.0) {
            // fmod, not a loop: a one-frame silent clip looped over a long stall would spin thousands of
            // times.
            if (v.remainingSeconds <= kEndSlackSeconds) {
                // Carries the overshoot into the current pass: with a 0.5 s clip, 0.1 s left and a
                // 0.75 s step, -0.65 has remainder -0.15, leaving 0.35 s.
                v.remainingSeconds = v.lengthSeconds + std::fmod(v.remainingSeconds, v.lengthSeconds);
            }
        }
    }
    std::erase_if(live_,
                  [](const LiveVoice& v) { return !v.loop && v.remainingSeconds <= kEndSlackSeconds; });
}

// Counts the records still held, so plays dropped by the history limit or ClearHistory are not
// included.
int NullAudioBackend::PlayCount(std::string_view clip) const {
    return static_cast<int>(std::count_if(history_.begin(), history_.end(),
                                          [clip](const PlayRecord& r) { return r.clip == clip; }));
}

bool NullAudioBackend::IsAudible(std::string_view clip) const {
    if (listenerPaused_) return false;
    return std::any_of(live_.begin(), live_.end(),
                       [clip](const LiveVoice& v) { return v.clip == clip && !v.paused && v.volume > 0.0f; });
}

}  // namespace engine
