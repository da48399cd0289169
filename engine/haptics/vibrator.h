// engine/haptics/vibrator.h: the phone's vibrator, as the game's haptics call it: one-shots and waveforms
// with Android's amplitudes (1..255). Requests are recorded for tests; a back end turns pulses into rumble.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

constexpr int kDefaultAmplitude = -1;  // the device's own strength, what the legacy calls use
constexpr int kMaxAmplitude = 255;

// Where pulses go: a rumble device, or nowhere (recorded).
class VibratorBackend {
public:
    virtual ~VibratorBackend() = default;
    [[nodiscard]] virtual const char* Name() const = 0;
    // Strength 0..1 for the given milliseconds; a new pulse replaces the one running.
    virtual void Rumble(float strength, std::uint32_t milliseconds) = 0;
    virtual void StopRumble() = 0;
};

// The stand-in with no device: keeps every pulse it was sent.
class RecordingVibratorBackend final : public VibratorBackend {
public:
    struct Pulse {
        float strength = 0.0f;
        std::uint32_t milliseconds = 0;
    };
    [[nodiscard]] const char* Name() const override { return "recording"; }
    void Rumble(float strength, std::uint32_t milliseconds) override;
    void StopRumble() override { ++stops_; }
    [[nodiscard]] const std::vector<Pulse>& Pulses() const { return pulses_; }
    [[nodiscard]] int StopCount() const { return stops_; }

private:
    std::vector<Pulse> pulses_;
    int stops_ = 0;
};

// SDL haptic rumble, or a game controller's rumble, when windowed and one is attached; else the recording
// back end, with a log line saying which.
[[nodiscard]] std::unique_ptr<VibratorBackend> OpenVibratorBackend(bool windowed);

class Vibrator {
public:
    enum class RequestKind { OneShot, Waveform, Cancel };
    // One call as the game made it, for tests (a waveform keeps its arrays).
    struct Request {
        RequestKind kind = RequestKind::OneShot;
        std::int64_t milliseconds = 0;  // one-shot length
        int amplitude = kDefaultAmplitude;
        std::vector<std::int64_t>
            timings;  // waveform: segment lengths, the first is the delay before the first pulse
        std::vector<int> amplitudes;  // waveform: empty for an on/off pattern
        int repeat = -1;
    };
    static constexpr std::size_t kRequestLimit = 1024;  // older half dropped past this

    Vibrator();  // starts on the recording back end
    ~Vibrator();
    Vibrator(const Vibrator&) = delete;
    Vibrator& operator=(const Vibrator&) = delete;

    void UseBackend(std::unique_ptr<VibratorBackend> backend);  // null selects the recording back end
    [[nodiscard]] VibratorBackend& Backend() { return *backend_; }
    // The recording back end when in use, else nullptr.
    [[nodiscard]] RecordingVibratorBackend* Recorder();

    // Vibrates for `milliseconds` (ignored when ≤ 0) at an amplitude 1..255 or kDefaultAmplitude; other
    // amplitudes are clamped. Stops a running waveform.
    void Vibrate(std::int64_t milliseconds, int amplitude = kDefaultAmplitude);
    // Plays segments of timings[i] ms at amplitudes[i] (0 is a gap). Empty amplitudes make a pattern: off,
    // on, off, ... at the default amplitude. repeat −1 plays once; an index loops from there until Cancel.
    // Mismatched lengths or negative timings are refused with a warning.
    void VibrateWaveform(std::span<const std::int64_t> timings, std::span<const int> amplitudes,
                         int repeat = -1);
    void Cancel();
    [[nodiscard]] bool IsPlayingWaveform() const { return step_ >= 0; }

    // Once per frame with the real step: moves a waveform to its next segments.
    void Tick(double realSeconds);

    [[nodiscard]] const std::vector<Request>& Requests() const { return requests_; }
    void ClearRequests() { requests_.clear(); }

private:
    void Record(Request request);
    void EnterStep();

    std::unique_ptr<VibratorBackend> backend_;
    std::vector<Request> requests_;
    std::vector<std::int64_t> timings_;  // the running waveform
    std::vector<int> amplitudes_;
    int repeat_ = -1;
    int step_ = -1;  // segment being played, -1 when none
    double leftInStepSeconds_ = 0.0;
};

// The current world's vibrator, made on first use.
Vibrator& Vibration();

}  // namespace engine
