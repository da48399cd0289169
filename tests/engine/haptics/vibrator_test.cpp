/*
 * Drives the process-wide vibrator through a recording backend, so a test can compare what was
 * asked for with what was played. Requests() keeps the accepted calls, and the recorder keeps the
 * pulses that actually started. Time moves only through Tick, which the fixture feeds in
 * one-millisecond steps, so the start of each waveform pulse can be checked exactly.
 */
#include "engine/haptics/vibrator.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

using engine::RecordingVibratorBackend;
using engine::Vibrator;
using Pulse = RecordingVibratorBackend::Pulse;

class VibratorTest : public testing::Test {
protected:
    // Declared before the vibrator reference, so a World already exists when engine::Vibration()
    // is called.
    engine::World world;
    Vibrator& vibrator = engine::Vibration();
    RecordingVibratorBackend& Pulses() { return *vibrator.Recorder(); }
    void Ms(int milliseconds) {
        for (int i = 0; i < milliseconds; ++i) vibrator.Tick(0.001);
    }
};

TEST_F(VibratorTest, OneShotsRecordTheRequestAndPulseAtItsStrength) {
    vibrator.Vibrate(40, 255);
    vibrator.Vibrate(18);      // legacy call: the device's own strength
    vibrator.Vibrate(0, 255);  // nothing to do
    vibrator.Vibrate(10, 999);
    // The zero-length call leaves neither a request nor a pulse, so index 2 is the 10 ms call.
    ASSERT_EQ(vibrator.Requests().size(), 3u);
    EXPECT_EQ(vibrator.Requests()[0].milliseconds, 40);
    EXPECT_EQ(vibrator.Requests()[0].amplitude, 255);
    EXPECT_EQ(vibrator.Requests()[1].amplitude, engine::kDefaultAmplitude);
    EXPECT_EQ(vibrator.Requests()[2].amplitude, 255);  // clamped
    ASSERT_EQ(Pulses().Pulses().size(), 3u);
    EXPECT_FLOAT_EQ(Pulses().Pulses()[0].strength, 1.0f);
    EXPECT_EQ(Pulses().Pulses()[0].milliseconds, 40u);
}

TEST_F(VibratorTest, WaveformPulsesFollowTheirTimingsOnTheClock) {
    // The "success" waveform: wait 0, buzz 18, gap 18, buzz 300.
    const std::int64_t timings[] = {0, 18, 18, 300};
    const int amplitudes[] = {0, 255, 0, 128};
    vibrator.VibrateWaveform(timings, amplitudes);
    ASSERT_EQ(Pulses().Pulses().size(), 1u);  // the zero-length wait is passed at once
    EXPECT_EQ(Pulses().Pulses()[0].milliseconds, 18u);
    // The first buzz ends at 18 ms and the gap at 36 ms, so 35 ms is the last tick before the
    // second pulse.
    Ms(35);
    EXPECT_EQ(Pulses().Pulses().size(), 1u);  // still in the gap
    Ms(1);
    ASSERT_EQ(Pulses().Pulses().size(), 2u);
    EXPECT_EQ(Pulses().Pulses()[1].milliseconds, 300u);
    // Strength is the amplitude divided by 255, here about 0.502.
    EXPECT_NEAR(Pulses().Pulses()[1].strength, 128.0f / 255.0f, 1e-6);
    EXPECT_TRUE(vibrator.IsPlayingWaveform());
    Ms(300);
    EXPECT_FALSE(vibrator.IsPlayingWaveform());
    EXPECT_EQ(vibrator.Requests().back().timings,
              std::vector<std::int64_t>(std::begin(timings), std::end(timings)));
}

TEST_F(VibratorTest, PatternsWithoutAmplitudesAlternateOffAndOn) {
    const std::int64_t pattern[] = {10, 20, 30, 40};
    vibrator.VibrateWaveform(pattern, {});
    EXPECT_TRUE(Pulses().Pulses().empty());  // 10 ms off first
    Ms(10);
    ASSERT_EQ(Pulses().Pulses().size(), 1u);
    EXPECT_EQ(Pulses().Pulses()[0].milliseconds, 20u);
    // The 20 ms pulse and the 30 ms pause after it must both pass before the last entry starts, at
    // 60 ms.
    Ms(50);
    ASSERT_EQ(Pulses().Pulses().size(), 2u);
    EXPECT_EQ(Pulses().Pulses()[1].milliseconds, 40u);
}

TEST_F(VibratorTest, RepeatLoopsUntilCancelAndAOneShotReplacesTheWaveform) {
    const std::int64_t timings[] = {5, 10};
    const int amplitudes[] = {0, 200};
    vibrator.VibrateWaveform(timings, amplitudes, 0);
    // One round takes 15 ms and buzzes 5 ms into it, so pulses start at 5, 20 and so on up to 140
    // ms: ten in 150 ms.
    Ms(150);
    EXPECT_EQ(Pulses().Pulses().size(), 10u);
    vibrator.Cancel();
    EXPECT_FALSE(vibrator.IsPlayingWaveform());
    EXPECT_EQ(Pulses().StopCount(), 1);
    Ms(100);
    EXPECT_EQ(Pulses().Pulses().size(), 10u);

    vibrator.VibrateWaveform(timings, amplitudes, 0);
    vibrator.Vibrate(40, 255);
    EXPECT_FALSE(vibrator.IsPlayingWaveform());
}

TEST_F(VibratorTest, BadWaveformsAreRefusedOrPlayedOnce) {
    engine::LogCapture log;
    const std::int64_t two[] = {10, 10};
    const int three[] = {1, 2, 3};
    const std::int64_t negative[] = {10, -5};
    // Two timings with three amplitudes, a negative timing and an empty list are each refused with
    // one warning and leave no request.
    vibrator.VibrateWaveform(two, three);
    vibrator.VibrateWaveform(negative, {});
    vibrator.VibrateWaveform({}, {});
    EXPECT_EQ(log.Count("haptics: waveform"), 3);
    EXPECT_TRUE(vibrator.Requests().empty());

    // A repeat over zero-length steps, or past the end, would spin forever: it plays once.
    const std::int64_t zeros[] = {10, 0, 0};
    vibrator.VibrateWaveform(zeros, {}, 1);
    EXPECT_EQ(vibrator.Requests().back().repeat, -1);
    vibrator.VibrateWaveform(two, {}, 7);
    EXPECT_EQ(vibrator.Requests().back().repeat, -1);
    // The second waveform replaced the first and lasts 20 ms, so 30 ms is enough to see it end.
    Ms(30);
    EXPECT_FALSE(vibrator.IsPlayingWaveform());
}

TEST_F(VibratorTest, HeadlessRunsRecordAndOldRequestsAreDropped) {
    vibrator.UseBackend(engine::OpenVibratorBackend(false));
    ASSERT_NE(vibrator.Recorder(), nullptr);
    // Going past the limit discards old requests, but more than half of the limit must remain.
    for (std::size_t i = 0; i < Vibrator::kRequestLimit + 10; ++i) vibrator.Vibrate(18, 255);
    EXPECT_LE(vibrator.Requests().size(), Vibrator::kRequestLimit);
    EXPECT_GT(vibrator.Requests().size(), Vibrator::kRequestLimit / 2);
}

}  // namespace
