/*
 * Checks the online box from offer to payment. A roll may create a pending offer, which is either
 * opened by video at once or kept as the one held box, whose timer runs down in the menu. Reward
 * texts such as "3|5~10" come from the config table or the saved box and are parsed into a type
 * and an amount, which PayReward sends as a flight. The singleton keeps its state between calls,
 * so tests that simulate a restart reset it and call Init again. Queued draws are used up in call
 * order.
 */
#include "meta/rewards/online_box_service.h"

#include <gtest/gtest.h>

#include "tests/support/economy_fixture.h"

namespace game::testing {
namespace {

using OnlineBox = EconomyTest;

// An offer needs level 5, a gap of at least 80 seconds, an odd win count and an offer roll of at
// most 70. The two rolls treat 70 differently: it still passes as an offer roll, but as a type
// roll it already gives the big box, so the last small one is 69.
TEST_F(OnlineBox, RollOfferFollowsLevelGapStreakAndChance) {
    struct Case {
        const char* name;
        int level;
        int wins;
        double secondsSinceLast;
        std::deque<int> draws;  // offer roll, then type roll
        bool offered;
        int pending;
    };
    const Case cases[] = {
        {"level 4 is too low", 4, 1, 1e9, {0, 0}, false, 0},
        {"level 5 opens it", 5, 1, 1e9, {0, 0}, true, 1},
        {"79 s after the last offer", 5, 1, 79, {0, 0}, false, 0},
        {"80 s after the last offer", 5, 1, 80, {0, 0}, true, 1},
        {"an even win count", 5, 2, 1e9, {0, 0}, false, 0},
        {"an odd win count", 5, 3, 1e9, {0, 0}, true, 1},
        {"a roll of 70 still offers", 5, 1, 1e9, {70, 69}, true, 1},
        {"a roll of 71 does not", 5, 1, 1e9, {71, 0}, false, 0},
        {"a type roll of 70 gives the big box", 5, 1, 1e9, {0, 70}, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineBoxService::ResetForTests();
        OnlineBoxService& boxes = OnlineBoxService::Instance();
        boxes.Init(Save());
        SetProgress(c.level, c.wins);
        // The service keeps seconds while kNowMs is in milliseconds, hence the division. A gap of
        // 1e9 simply means long ago.
        boxes.SetLastOfferTimeForTests(static_cast<double>(kNowMs / 1000) - c.secondsSinceLast);
        RewardRandom::Instance().QueueDrawsForTests(c.draws);
        EXPECT_EQ(boxes.RollOffer(), c.offered);
        EXPECT_EQ(boxes.GetPendingType(), c.pending);
    }
}

TEST_F(OnlineBox, AHeldBigBoxForcesSmallUnstampedOffersThatCannotBeKept) {
    SetProgress(5, 1);
    OnlineBoxService& boxes = OnlineBoxService::Instance();
    boxes.Init(Save());
    // A type roll of 99 gives the big box, which AddBox then holds for the rest of the test.
    RewardRandom::Instance().QueueDrawsForTests({0, 99});  // offer, then the big type
    ASSERT_TRUE(boxes.RollOffer());
    ASSERT_EQ(boxes.GetPendingType(), 2);
    ASSERT_TRUE(boxes.AddBox());
    // The stamped roll would block a second roll within 80 s; the forced small offer is not stamped.
    clock_.AdvanceSeconds(80);
    // One draw is enough here: with a big box held the type is forced to small and not rolled.
    RewardRandom::Instance().QueueDrawsForTests({0});
    ASSERT_TRUE(boxes.RollOffer());
    EXPECT_EQ(boxes.GetPendingType(), 1);
    RewardRandom::Instance().QueueDrawsForTests({0});
    EXPECT_TRUE(boxes.RollOffer()) << "not stamped, so no 80 s gap";
    EXPECT_EQ(boxes.GetPendingType(), 1);
    EXPECT_FALSE(boxes.AddBox()) << "at most one box is held";
    EXPECT_EQ(boxes.GetBoxes().size(), 1u);
}

// The text reads type, bar, lower bound, tilde, upper bound. The upper bound is left out, so
// "3|5~10" gives 5 to 9, and 400 draws are plenty to meet all five.
TEST_F(OnlineBox, ParseRewardDrawsBelowTheUpperBoundAndMultipliesGold) {
    OnlineBoxService& boxes = OnlineBoxService::Instance();
    boxes.Init(Save());
    std::set<GoldAmount> seen;
    for (int i = 0; i < 400; ++i) {
        const OnlineBoxReward r = boxes.ParseReward("3|5~10");
        EXPECT_EQ(r.type, 3);
        seen.insert(r.amount);
    }
    EXPECT_EQ(seen, (std::set<GoldAmount>{5, 6, 7, 8, 9}));
    // Type 1 is gold and its number is a factor on the level reward: 2 * 200 = 400. The other
    // types pay the number as it stands.
    EXPECT_EQ(boxes.ParseReward("1|2"), (OnlineBoxReward{1, 400})) << "twice R = 200";
    EXPECT_EQ(boxes.ParseReward("2|5~5"), (OnlineBoxReward{2, 5})) << "equal bounds give the lower one";
    // 2,000,000,000 squared is 4 * 10^18, far past 32 bits but still below the signed 64-bit limit
    // of about 9.2 * 10^18.
    SetLevelReward(2'000'000'000);
    EXPECT_EQ(boxes.ParseReward("1|2000000000"), (OnlineBoxReward{1, 4'000'000'000'000'000'000}))
        << "gold past 32 bits stays exact";
}

TEST_F(OnlineBox, BadRewardTextsPayNothing) {
    // The list covers missing parts, types outside 1 to 3, text that is no number, an open or
    // reversed range, a negative amount and surplus parts. The parser gives no value for them, and
    // ParseReward turns that into an empty reward.
    const char* bad[] = {"", "3", "4|5", "0|5", "3|a", "3|5~", "3|10~5", "3|1~2~3", "|5", "3|-2", "3|5|6"};
    OnlineBoxService& boxes = OnlineBoxService::Instance();
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseRewardText(text).has_value());
        EXPECT_EQ(boxes.ParseReward(text), OnlineBoxReward{});
    }
}

TEST_F(OnlineBox, RowsWithBadRewardTextsAreSkippedAtLoadWithALog) {
    // Row 1 has a good timed reward, but its video reward names the unknown type 9. One bad text
    // is enough to drop the whole row, while row 2 stays usable.
    SetTable(
        "OnlineBox_cs_Config",
        R"([{"Online_cs_BoxID":1,"Online_cs_BoxType":1,"Cost_cs_Time":60,"Reward_cs_Time":"1|2","Reward_cs_Ads":"9|1","Ra_cs_te":5},
                 {"Online_cs_BoxID":2,"Online_cs_BoxType":1,"Cost_cs_Time":60,"Reward_cs_Time":"2|3","Reward_cs_Ads":"2|6","Ra_cs_te":5}])");
    // The capture has to exist before Init, which is where the rows are checked and the warning is
    // written.
    engine::LogCapture log;
    OnlineBoxService& boxes = OnlineBoxService::Instance();
    boxes.Init(Save());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "row 1 has bad rewards"));
    ASSERT_EQ(boxes.RowsOfType(1).size(), 1u);
    EXPECT_EQ(boxes.RowsOfType(1)[0].BoxId, 2);
}

TEST_F(OnlineBox, TakeTimeRewardWithoutAHeldBoxReturnsNothing) {
    OnlineBoxService& boxes = OnlineBoxService::Instance();
    boxes.Init(Save());
    // Index 0 is already out of range on an empty list, and -1 is out of range on any list.
    EXPECT_FALSE(boxes.TakeTimeReward(0).has_value());
    EXPECT_FALSE(boxes.TakeTimeReward(-1).has_value());
}

TEST_F(OnlineBox, AKeptBoxCountsDownOnlyWithTheMenuTimerAndSurvivesARestart) {
    SetProgress(5, 1);
    OnlineBoxService& boxes = OnlineBoxService::Instance();
    boxes.Init(Save());
    RewardRandom::Instance().QueueDrawsForTests({0, 0, 0});  // offer, small type, first row
    ASSERT_TRUE(boxes.RollOffer());
    ASSERT_TRUE(boxes.AddBox());
    ASSERT_EQ(boxes.GetBoxes()[0].remainingSeconds, 300);
    // Each tick takes one second off: five ticks bring 300 down to 295.
    for (int i = 0; i < 5; ++i) boxes.Tick();
    clock_.AdvanceSeconds(3600);  // wall time alone does not count
    SaveDataStore saved = Save();
    boxes.Save(saved);
    // Five fields parted by colons: row id, box type, seconds left and the two reward texts. The
    // reward texts are stored with the box, so it can be read back without looking up its row.
    EXPECT_EQ(prefs.Store().GetString("GameBoxOnlineActive", ""), "1:1:295:1|2~4:1|4~7");

    prefs.Reopen();
    // The reset drops the box held in memory, so the one found after Init can only come from the
    // store.
    OnlineBoxService::ResetForTests();
    OnlineBoxService::Instance().Init(Save());
    ASSERT_EQ(OnlineBoxService::Instance().GetBoxes().size(), 1u);
    EXPECT_EQ(OnlineBoxService::Instance().GetBoxes()[0].remainingSeconds, 295);
    // 295 seconds are still left, and the box opens all the same: TakeTimeReward itself does not
    // check the timer. Taking the reward also removes the box, so a second call finds nothing.
    const std::optional<OnlineBoxReward> reward = OnlineBoxService::Instance().TakeTimeReward(0);
    ASSERT_TRUE(reward.has_value());
    EXPECT_EQ(reward->type, 1);
    EXPECT_TRUE(OnlineBoxService::Instance().GetBoxes().empty());
    EXPECT_FALSE(OnlineBoxService::Instance().TakeTimeReward(0).has_value()) << "opened once";
}

TEST_F(OnlineBox, StoredBoxTextIsParsedWithChecks) {
    struct Case {
        const char* stored;
        std::size_t held;
        bool warns;
    };
    // A saved box needs five good fields, and one bad field rejects the entry. Commas part the
    // entries; of two good ones only one is kept, with a warning. An empty string just means that
    // no box is held, so it stays silent.
    const Case cases[] = {
        {"", 0, false},
        {"3:1:20:3|5~11:3|10~21", 1, false},
        {"3:1:20:3|5~11", 0, true},                                // four fields
        {"3:x:20:3|5~11:3|10~21", 0, true},                        // not a number
        {"3:1:-4:3|5~11:3|10~21", 0, true},                        // negative time
        {"3:1:20:7|5:3|10~21", 0, true},                           // unknown reward type
        {"3:1:20:3|5~11:3|10~21,4:2:9:3|20~31:3|40~61", 1, true},  // more than one held
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The text must be in the store before Init, the only place here where it is read.
        prefs.Store().SetString("GameBoxOnlineActive", c.stored);
        engine::LogCapture log;
        OnlineBoxService::ResetForTests();
        OnlineBoxService::Instance().Init(Save());
        EXPECT_EQ(OnlineBoxService::Instance().GetBoxes().size(), c.held);
        // Compared with the expected flag both ways, so a warning for good text fails as much as a
        // missing one for bad text.
        EXPECT_EQ(log.Contains(engine::LogLevel::Warn, "online box: saved"), c.warns);
    }
}

TEST_F(OnlineBox, AnOfferOpenedByVideoPaysOnceEvenWhenTheCompletionRepeats) {
    SetProgress(5, 1);
    OnlineBoxService& boxes = OnlineBoxService::Instance();
    boxes.Init(Save());
    RewardRandom::Instance().QueueDrawsForTests({0, 0});
    ASSERT_TRUE(boxes.RollOffer());
    int paid = 0;
    for (int completion = 0; completion < 2; ++completion) {
        // Opening takes the pending offer away, so a repeated completion gets no value and the
        // payment is skipped.
        if (const std::optional<OnlineBoxReward> r = boxes.OpenOfferByVideo())
            paid += OnlineBoxService::PayReward(*r, {}) ? 1 : 0;
    }
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(flights->flights.size(), 1u);
    EXPECT_FALSE(boxes.HasPendingOffer());
}

TEST_F(OnlineBox, EachRewardTypeFliesItsOwnCurrency) {
    OnlineBoxService::PayReward({1, 400}, {});
    OnlineBoxService::PayReward({2, 5}, {});
    OnlineBoxService::PayReward({3, 9}, {});
    EXPECT_FALSE(OnlineBoxService::PayReward({4, 9}, {})) << "an unknown type pays nothing";
    // The unknown type sent no flight either: four calls, three flights.
    ASSERT_EQ(flights->flights.size(), 3u);
    EXPECT_EQ(flights->Total(AppNotification::GoldGainAnim), 400.0);
    EXPECT_EQ(flights->flights[0].source, "gold_Form_onlinebox");
    EXPECT_EQ(flights->Total(AppNotification::StaminaGainAnim), 5.0);
    EXPECT_EQ(flights->Total(AppNotification::DiamondGainAnim), 9.0);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// Runs over the shipped table, where the other tests use chosen texts. A bad row would only be
// skipped with a warning at load, so the log and the row counts are checked as well as the texts.
TEST_F(OnlineBox, EveryShippedBoxRowParsesAndEachKindHasARow) {
    engine::LogCapture log;
    OnlineBoxService::Instance().Init(Save());
    EXPECT_FALSE(log.Contains("bad rewards"));
    EXPECT_EQ(OnlineBoxService::Instance().RowsOfType(1).size(), 3u);
    EXPECT_EQ(OnlineBoxService::Instance().RowsOfType(2).size(), 2u);
    // These rows come straight from the loader, so both texts of each row are parsed again here.
    for (const OnlineBoxConfigRow& row : ConfigLoader::Instance().OnlineBoxRows()) {
        for (const std::string& text : {row.TimedRewards, row.AdRewards}) {
            const std::optional<RewardText> parsed = ParseRewardText(text);
            ASSERT_TRUE(parsed.has_value()) << text;
            if (parsed->ranged) {
                // A range with equal bounds would parse, yet always pay the lower one, as "2|5~5"
                // pays 5. Shipped ranges must really vary.
                EXPECT_GT(parsed->max, parsed->min) << text;
            }
        }
    }
}

}  // namespace
}  // namespace game::testing
