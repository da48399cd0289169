/*
 * Drives the haptic service and the Android layer beneath it, then reads back the requests that
 * the engine's vibrator recorded. A pulse passes the player's switch and a time limit kept for
 * each strength, then becomes a request whose form depends on the API level. The limit runs on the
 * world's scaled clock, which the tests move by hand. Pulse times and the forced API level are
 * static state, so the fixture resets them around each test.
 */
#include "core/services/haptic_service.h"
#include "core/services/android_vibration.h"
#include "engine/haptics/device_info.h"
#include "engine/haptics/vibrator.h"
#include "tests/support/service_fixture.h"

namespace game {
namespace {

using Request = engine::Vibrator::Request;
using Kind = engine::Vibrator::RequestKind;

class HapticTest : public testing::ServiceTest {
protected:
    HapticTest() {
        HapticService::ResetForTests();
        // A fixed level keeps the results independent of the machine. The destructor sets 0, which
        // removes the override so that the level is read from the device again.
        AndroidVibration::SetSdkVersionForTests(30);
        GlobalState::IsShakeOn = true;
        world.BeginFrame(1.0);  // away from the clock's start
    }
    ~HapticTest() override {
        HapticService::ResetForTests();
        AndroidVibration::SetSdkVersionForTests(0);
    }
    const std::vector<Request>& Requests() { return engine::Vibration().Requests(); }
    // Advances scaled time by exactly `seconds` in one frame.
    void Wait(double seconds) { world.BeginFrame(seconds); }
};

TEST_F(HapticTest, EachStrengthLevelAllowsOnePulsePerFiftyMilliseconds) {
    struct Step {
        double wait;
        char pulse;  // 'L' light, 'M' medium
        bool vibrates;
    };
    // The strengths keep separate times. Light passes at 0 and 0.05 s, and is dropped at 0.02 and
    // 0.04. Medium passes at 0.02, is dropped at 0.06 (0.04 later), and passes at 0.10. A gap of
    // exactly 0.05 s is enough.
    const Step steps[] = {
        {0.0, 'L', true},   {0.02, 'L', false}, {0.0, 'M', true}, {0.02, 'L', false},  // 0.04 after the first
        {0.01, 'L', true},  // 0.05 after the first light one
        {0.01, 'M', false}, {0.04, 'M', true},
    };
    std::size_t expected = 0;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        // A wait of zero begins no frame, so that pulse shares its clock time with the one before.
        if (s.wait > 0) Wait(s.wait);
        if (s.pulse == 'L') {
            HapticService::LightImpact(25);
        } else {
            HapticService::MediumImpactFor(45);
        }
        if (s.vibrates) ++expected;
        EXPECT_EQ(Requests().size(), expected) << "step " << i;
    }
    EXPECT_EQ(Requests()[0].milliseconds, 25);
    EXPECT_EQ(Requests()[1].milliseconds, 45);
}

TEST_F(HapticTest, ADroppedPulseDoesNotMoveTheLevelsTime) {
    HapticService::LightImpact(18);
    Wait(0.03);
    HapticService::LightImpact(18);  // dropped
    Wait(0.02);
    // Had the dropped pulse at 0.03 s been recorded, this one would be only 0.02 s behind it and
    // would be dropped too. Steady calls could then hold the vibration off for good.
    HapticService::LightImpact(18);  // 0.05 after the first: through
    EXPECT_EQ(Requests().size(), 2u);
}

TEST_F(HapticTest, TheVibrationSwitchOffMakesNoCallAtAll) {
    GlobalState::IsShakeOn = false;
    HapticService::LightImpact(18);
    HapticService::MediumImpact();
    HapticService::MediumImpactFor(35);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(HapticTest, ScaledTimeStoppedHoldsTheLimit) {
    HapticService::MediumImpact();
    world.Clock().SetTimeScale(0.0f);
    // One second passes in real time but none in scaled time, so the second pulse still counts as
    // 0 s after the first.
    Wait(1.0);
    HapticService::MediumImpact();
    EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(HapticTest, ApiLevelPicksEffectOrLegacyCalls) {
    struct Case {
        int level;
        int amplitude;
    };
    // Android takes an amplitude from API 26 on. Level 25 must use the legacy call, which has
    // none, so the request carries the default.
    const Case cases[] = {{25, engine::kDefaultAmplitude}, {26, 255}};
    for (const Case& c : cases) {
        AndroidVibration::SetSdkVersionForTests(c.level);
        engine::Vibration().ClearRequests();
        // The clock does not move between the cases. Without this reset, the second pulse would
        // fall within the 50 ms limit and be dropped.
        HapticService::ResetForTests();
        HapticService::MediumImpact();
        ASSERT_EQ(Requests().size(), 1u);
        EXPECT_EQ(Requests()[0].kind, Kind::OneShot);
        EXPECT_EQ(Requests()[0].milliseconds, 40);
        EXPECT_EQ(Requests()[0].amplitude, c.amplitude) << c.level;
    }
}

TEST_F(HapticTest, WaveformsDropTheirAmplitudesOnLegacyLevels) {
    AndroidVibration::SetSdkVersionForTests(25);
    AndroidVibration::HapticPreset(HapticKind::Success);
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0].kind, Kind::Waveform);
    // Android timings alternate between off and on, starting with off: no wait, 18 ms on, 18 ms
    // off, 300 ms on. The legacy path keeps this rhythm and loses only the strengths.
    EXPECT_EQ(Requests()[0].timings, (std::vector<std::int64_t>{0, 18, 18, 300}));
    EXPECT_TRUE(Requests()[0].amplitudes.empty());
    AndroidVibration::SetSdkVersionForTests(30);
    AndroidVibration::HapticPreset(HapticKind::Failure);
    EXPECT_EQ(Requests().back().amplitudes, (std::vector<int>{0, 255, 0, 255, 0, 255, 0, 255}));
    // Presets called directly are not held to the 50 ms limit: two kinds at the same clock time
    // both arrived, so the count of 2 shows that only this call was ignored.
    AndroidVibration::HapticPreset(static_cast<HapticKind>(42));  // unknown kinds do nothing
    EXPECT_EQ(Requests().size(), 2u);
}

TEST_F(HapticTest, ApiLevelParseNeverThrowsAndFallsBackToAModernLevel) {
    struct Case {
        const char* description;
        int level;
    };
    // The level is the number after "API-", with a space allowed in between. Text without the
    // marker, or without digits after it, gives the modern level.
    const Case cases[] = {
        {"Android OS 10 / API-29 (QKQ1.190910.002)", 29},
        {"Android OS 7.1 / API- 25 (N)", 25},
        {"Linux", engine::kModernApiLevel},
        {"API-", engine::kModernApiLevel},
        {"API-abc", engine::kModernApiLevel},
        {"", engine::kModernApiLevel},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::ParseApiLevel(c.description), c.level) << c.description;
    AndroidVibration::SetSdkVersionForTests(0);  // read from the device once
    const int first = AndroidVibration::SdkVersion();
    EXPECT_GT(first, 0);
    EXPECT_EQ(AndroidVibration::SdkVersion(), first);
}

}  // namespace
}  // namespace game
