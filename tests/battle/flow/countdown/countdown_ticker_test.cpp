// The countdown component built from template JSON and driven by the world's frames on a stepped clock.
#include "battle/flow/countdown/countdown_ticker.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/asset.h"
#include "engine/assets/template_reader.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace game {
namespace {

class CountdownTest : public ::testing::Test {
protected:
    CountdownTest() { RegisterCountdownComponents(); }

    CountdownTicker& Build(const char* components) {
        const std::string text = std::string(R"({"name": "Ring", "components": [)") + components + "]}";
        const auto asset = engine::TemplateAsset::Parse("Countdown", text);
        EXPECT_NE(asset, nullptr);
        CountdownTicker* ticker = engine::Instantiate(*asset).GetComponent<CountdownTicker>();
        EXPECT_NE(ticker, nullptr);
        ticker->SetListener([this](double left) { heard.emplace_back(seconds, left); });
        return *ticker;
    }
    void Frames(int count, double step) {
        for (int i = 0; i < count; ++i) {
            seconds += step;  // the listener hears the time at the end of its frame
            world.BeginFrame(step);
            world.RunUpdate();
        }
    }

    engine::World world;
    double seconds = 0.0;
    std::vector<std::pair<double, double>> heard;  // (seconds since the start, time left)
};

TEST_F(CountdownTest, TheSteppedTickerCountsDownOnceASecondAndStopsBelowZero) {
    CountdownTicker& ticker = Build(R"({"type": "CountdownTicker"})");
    Frames(8, 0.25);
    EXPECT_TRUE(heard.empty());  // paused until played

    ticker.Play(8.0);
    Frames(4 * 10, 0.25);
    // The revive panel reads ceil(left): 8 before the first tick, then 7 ... 1 and 0 at 8 s.
    ASSERT_EQ(heard.size(), 9u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_DOUBLE_EQ(heard[i].first, 2.0 + i + 1.0) << i;  // started 2 s in
        EXPECT_DOUBLE_EQ(heard[i].second, 7.0 - i) << i;
    }
    EXPECT_DOUBLE_EQ(heard[8].second, -1.0);  // one more step reaches below 0; then nothing
    EXPECT_DOUBLE_EQ(ticker.Total(), 8.0);
    EXPECT_FALSE(ticker.IsPaused());

    ticker.Stop();
    EXPECT_TRUE(ticker.IsPaused());
    EXPECT_EQ(ticker.StepElapsed(), 0.0f);
}

TEST_F(CountdownTest, GiveUpAtFourSecondsAndDeathAtEight) {
    // The revive panel's two thresholds: more than 3 s gone, and nothing left.
    CountdownTicker& ticker = Build(R"({"type": "CountdownTicker"})");
    ticker.Play(8.0);
    double giveUpAt = -1.0;
    double deathAt = -1.0;
    std::vector<int> texts{8};
    ticker.SetListener([&](double left) {
        texts.push_back(static_cast<int>(std::ceil(left)));
        if (8.0 - left > 3.0 && giveUpAt < 0.0) giveUpAt = seconds;
        if (left <= 0.0 && deathAt < 0.0) {
            deathAt = seconds;
            ticker.Stop();
        }
    });
    Frames(600, 1.0 / 60.0);
    EXPECT_EQ(texts, (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1, 0}));
    // Each step starts again from 0 once due, so at 60 frames a second a step may run one frame long.
    EXPECT_GE(giveUpAt, 4.0 - 1e-9);
    EXPECT_LE(giveUpAt, 4.0 + 4.5 / 60.0);
    EXPECT_GE(deathAt, 8.0 - 1e-9);
    EXPECT_LE(deathAt, 8.0 + 8.5 / 60.0);
}

TEST_F(CountdownTest, PlainModeRunsDownEveryFrameAndPausesBelowZero) {
    CountdownTicker& ticker = Build(R"({"type": "CountdownTicker", "steppedMode": false})");
    ticker.Play(1.0);
    Frames(8, 0.25);
    std::vector<double> left;
    for (const auto& h : heard) left.push_back(h.second);
    EXPECT_EQ(left, (std::vector<double>{0.75, 0.5, 0.25, 0.0, -0.25}));
    EXPECT_TRUE(ticker.IsPaused());
}

TEST_F(CountdownTest, AScaledTickerHoldsWhileTimeIsStoppedAndAnUnscaledOneDoesNot) {
    CountdownTicker& scaled = Build(R"({"type": "CountdownTicker"})");
    CountdownTicker& real = Build(R"({"type": "CountdownTicker", "scaledTime": false, "step": 0.5})");
    scaled.Play(8.0);
    real.Play(8.0);
    world.Clock().SetTimeScale(0.0f);
    Frames(8, 0.25);
    EXPECT_DOUBLE_EQ(scaled.TimeLeft(), 8.0);
    EXPECT_DOUBLE_EQ(real.TimeLeft(), 6.0);  // four half-second steps
    EXPECT_EQ(heard.size(), 4u);

    real.Pause();
    Frames(8, 0.25);
    EXPECT_DOUBLE_EQ(real.TimeLeft(), 6.0);
    real.Resume();
    Frames(2, 0.25);
    EXPECT_DOUBLE_EQ(real.TimeLeft(), 5.5);
}

TEST_F(CountdownTest, BadTemplateFieldsKeepTheDefaultsWithAWarningEach) {
    engine::LogCapture log;
    CountdownTicker& ticker =
        Build(R"({"type": "CountdownTicker", "step": -2, "scaledTime": "yes", "steppedMode": 0})");
    EXPECT_EQ(ticker.StepSeconds, 1.0f);
    EXPECT_TRUE(ticker.ScaledTime);
    EXPECT_TRUE(ticker.SteppedMode);
    EXPECT_EQ(log.Count("countdown: template field"), 3);
}

}  // namespace
}  // namespace game
