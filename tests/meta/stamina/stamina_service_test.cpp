// Stamina: the start cost, fractional gains, the daily refill and the saved value.
#include <limits>

#include <gtest/gtest.h>

#include "core/notifications/data_notifications.h"
#include "tests/support/menu_service_fixture.h"

namespace game::testing {
namespace {

// Leaves Init to the tests, because the saved value has to be written first.
class StaminaTest : public MenuServiceTest {
protected:
    StaminaService& Stamina() {
        StaminaService& s = StaminaService::Instance();
        // Set on each call, so an instance created after ResetForTests gets the opener too.
        s.SetPanelOpener(panels_.Opener());
        return s;
    }
    void Saved(int value) { store_.Set(save_keys::kStamina, value); }
};

TEST_F(StaminaTest, StartCostsTwoAndTooLittleOpensTheExchangeOnce) {
    struct Case {
        int saved;
        bool starts;
        int after;
    };
    // A start needs the full cost of 2: with 1 nothing is taken and the exchange opens, while 2 is
    // just enough and leaves 0.
    const Case cases[] = {{1, false, 1}, {2, true, 0}, {0, false, 0}, {40, true, 38}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        StaminaService::ResetForTests();
        // Forgets the panels of the previous case, so the count below belongs to this one.
        panels_ = {};
        Saved(c.saved);
        StaminaService& stamina = Stamina();
        stamina.Init(store_);
        EXPECT_EQ(stamina.TryStartGame(), c.starts);
        EXPECT_EQ(stamina.GetStamina(), c.after);
        EXPECT_EQ(panels_.CountShown("StaminaExchangeView"), c.starts ? 0 : 1);
        if (!c.starts) {
            EXPECT_EQ(panels_.shown[0].notification, UiNotification::StaminaExchangeInit);
        }
    }
}

TEST_F(StaminaTest, SharesOfAGainAddUpToTheWholeInSinglePrecision) {
    Saved(0);
    StaminaService& stamina = Stamina();
    stamina.Init(store_);
    auto log = Record({std::string(DataNotification::MainMenuRefresh)});
    // Each share is 1.04. Cutting each to a whole number would give 25, so the fractions must be
    // kept between calls to reach 26.
    for (int i = 0; i < 25; ++i) stamina.AddStamina(26.0 / 25.0);
    EXPECT_EQ(stamina.GetStamina(), 26);
    // One refresh is sent per gain, whether or not its fraction completes a whole point.
    EXPECT_EQ(log->Count(DataNotification::MainMenuRefresh), 25);
    stamina.AddStamina(0.5);  // a fraction waits in the accumulator
    EXPECT_EQ(stamina.GetStamina(), 26);
    stamina.AddStamina(0.5);
    EXPECT_EQ(stamina.GetStamina(), 27);
}

TEST_F(StaminaTest, AGainThatIsNotFiniteIsRefused) {
    StaminaService& stamina = Stamina();
    stamina.Init(store_);
    const engine::LogCapture capture;
    // A NaN that reached the accumulator would turn each later sum into NaN. The ordinary gain at
    // the end reaching 41 shows that neither value got in.
    stamina.AddStamina(std::numeric_limits<double>::quiet_NaN());
    stamina.AddStamina(std::numeric_limits<double>::infinity());
    EXPECT_EQ(stamina.GetStamina(), 40);
    EXPECT_EQ(capture.Count("stamina: refused"), 2);
    stamina.AddStamina(1.0);
    EXPECT_EQ(stamina.GetStamina(), 41);
}

TEST_F(StaminaTest, DailyResetRefillsUpToFortyAndKeepsBoughtStamina) {
    struct Case {
        int saved;
        int after;
        bool refreshed;
    };
    // The limit belongs to the refill: at exactly 40 the value stays the same but the refresh is
    // still sent, while from 41 on the reset does nothing.
    const Case cases[] = {{0, 40, true}, {39, 40, true}, {40, 40, true}, {41, 41, false}, {55, 55, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        StaminaService::ResetForTests();
        Facade::ResetForTests();
        Saved(c.saved);
        StaminaService& stamina = Stamina();
        stamina.Init(store_);
        auto log = Record({std::string(DataNotification::MainMenuRefresh)});
        stamina.DailyReset();
        EXPECT_EQ(stamina.GetStamina(), c.after);
        EXPECT_EQ(log->Count(DataNotification::MainMenuRefresh), c.refreshed ? 1 : 0);
        // Adding nothing derives the shown value from the accumulator again. If the reset had
        // changed only the shown value, the first case would fall back from 40 to 0.
        stamina.AddStamina(0.0);  // the accumulator follows the refill
        EXPECT_EQ(stamina.GetStamina(), c.after);
    }
}

TEST_F(StaminaTest, SavedValueRoundTripsAndANegativeOneReadsZero) {
    {
        StaminaService& stamina = Stamina();
        stamina.Init(store_);
        EXPECT_EQ(stamina.GetStamina(), 40);  // nothing saved yet
        ASSERT_TRUE(stamina.TryStartGame());
        stamina.Save(store_);
    }
    StaminaService::ResetForTests();
    SaveDataStore& reopened = Restart();
    StaminaService::Instance().Init(reopened);
    // The default 40 less the start cost of 2.
    EXPECT_EQ(StaminaService::Instance().GetStamina(), 38);

    reopened.Set(save_keys::kStamina, -5);
    const engine::LogCapture capture;
    // Init on the same instance reads the store again. A negative value becomes 0, not the default
    // of 40 used when nothing is saved.
    StaminaService::Instance().Init(reopened);
    EXPECT_EQ(StaminaService::Instance().GetStamina(), 0);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warn, "GameValueOfSteng"));
}

}  // namespace
}  // namespace game::testing
