// Daily missions over the shipped mission table: counting, the all-done cascade, toasts, claims, the saved
// text and the daily reset.
#include <string>

#include <gtest/gtest.h>

#include "core/data/localized_texts.h"
#include "core/notifications/app_notifications.h"
#include "core/notifications/ui_notifications.h"
#include "meta/missions/mission_notifications.h"
#include "tests/support/menu_service_fixture.h"

namespace game::testing {
namespace {

using K = MissionKind;

// Drives the daily mission service through its singleton and checks the list, the saved text and
// the notifications after each step. A mission's status runs from 0 (open) to 1 (done) to 2
// (claimed): counting moves it to 1, a claim to 2, and the daily reset back to 0. Missions()
// builds the list on first use from the table, the reached level and store_, so a test sets these
// up before its first call, or calls ResetForTests and sets them up again. Tests that need exact
// steps replace the shipped table with one whose ordinary missions finish after a single count.
class MissionTest : public MenuServiceTest {
protected:
    MissionTest() {
        UseShippedTable("Mission_cs_Config");
        SetReachedLevel(4);
        LocalizedTexts::MissionNames = {"Main {0}", "Talent {0}", "Pass {0}",
                                        "Kill {0}", "Revive {0}", "All {0}"};
        LocalizedTexts::MissionDone = "Done: {0}";
    }
    // Init runs only while the list is empty, so later calls keep the progress made so far. After
    // ResetForTests the next call builds a new list from the table, level and store contents of
    // that moment.
    DailyMissionService& Missions() {
        DailyMissionService& m = DailyMissionService::Instance();
        if (m.GetMissions().empty()) m.Init(store_);
        return m;
    }
    // A mission table like the shipped one, with the all-done mission's target given.
    static void SetTableWithFinalTarget(int target) {
        // Missions 1 to 5 have target 1, so one AddMissionCount call finishes each.
        // Last_cs_Mission 1 marks the all-done mission, and the text stops before its target so
        // that the given number can be joined in.
        SetTable(
            "Mission_cs_Config",
            R"([{"Mission_cs_ID":1,"Last_cs_Mission":0,"Gold_cs_Reward":1.0,"Diamond_cs_Reward":0,"Mission_cs_Count":1},
                     {"Mission_cs_ID":2,"Last_cs_Mission":0,"Gold_cs_Reward":2.0,"Diamond_cs_Reward":0,"Mission_cs_Count":1},
                     {"Mission_cs_ID":3,"Last_cs_Mission":0,"Gold_cs_Reward":0,"Diamond_cs_Reward":10,"Mission_cs_Count":1},
                     {"Mission_cs_ID":4,"Last_cs_Mission":0,"Gold_cs_Reward":2.0,"Diamond_cs_Reward":0,"Mission_cs_Count":1},
                     {"Mission_cs_ID":5,"Last_cs_Mission":0,"Gold_cs_Reward":0,"Diamond_cs_Reward":5,"Mission_cs_Count":1},
                     {"Mission_cs_ID":6,"Last_cs_Mission":1,"Gold_cs_Reward":0,"Diamond_cs_Reward":20,"Mission_cs_Count":)" +
                std::to_string(target) + "}]");
    }
    // Ids start at 1 and the list is in id order, so mission 6 sits at index 5. The id must be one
    // that the table holds.
    [[nodiscard]] int Status(int id) {
        return Missions().GetMissions()[static_cast<std::size_t>(id - 1)].status;
    }
    [[nodiscard]] int Count(int id) {
        return Missions().GetMissions()[static_cast<std::size_t>(id - 1)].count;
    }
};

TEST_F(MissionTest, BuildsFromTheTableWithGoldFromTheLevelReward) {
    const std::vector<DailyMissionData>& m = Missions().GetMissions();
    ASSERT_EQ(m.size(), 6u);
    // Level 4: the new-level reward is 200 + 60 x 3 = 380.
    EXPECT_EQ(m[0], (DailyMissionData{.id = 1,
                                      .status = 0,
                                      .gold = 380,
                                      .diamonds = 0,
                                      .final = 0,
                                      .count = 0,
                                      .target = 1,
                                      .tip = 0}));
    // Gold is the mission's factor times the level reward, here 2 x 380 = 760. Diamonds don't
    // depend on the level.
    EXPECT_EQ(m[1].gold, 760);
    EXPECT_EQ(m[2].gold, 0);
    EXPECT_EQ(m[2].diamonds, 10);
    EXPECT_EQ(m[3].target, 30);
    EXPECT_EQ(m[5].final, 1);
    EXPECT_EQ(m[5].diamonds, 20);
}

TEST_F(MissionTest, NothingCountsBelowTheUnlockLevel) {
    struct Case {
        int level;
        int counted;
    };
    const Case cases[] = {{1, 0}, {3, 0}, {4, 1}, {20, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Without this reset the list of the previous row, with its counts, would stay in use.
        DailyMissionService::ResetForTests();
        SetReachedLevel(c.level);
        for (K kind : {K::EnterMainScreen, K::AttributeUpgrade, K::LevelPass, K::Kill, K::Revive})
            Missions().AddMissionCount(kind);
        // The kill mission needs 30, so one count shows in its count while its status stays 0.
        EXPECT_EQ(Count(4), c.counted);
        EXPECT_EQ(Status(1), c.counted);  // target 1: done exactly when counted
        EXPECT_FALSE(Missions().HasDoneMissions() && c.counted == 0);
    }
}

TEST_F(MissionTest, ADoneOrClaimedMissionIgnoresFurtherCounting) {
    Missions().AddMissionCount(K::EnterMainScreen);
    Missions().AddMissionCount(K::EnterMainScreen);
    EXPECT_EQ(Status(1), 1);
    EXPECT_EQ(Count(1), 1);
    // Claiming moves the status from 1 to 2. A later count must neither raise the count nor set
    // the status back to 1.
    ASSERT_TRUE(Missions().MarkClaimed(1));
    Missions().AddMissionCount(K::EnterMainScreen);
    EXPECT_EQ(Status(1), 2);
    EXPECT_EQ(Count(1), 1);
}

TEST_F(MissionTest, TheAllDoneMissionFinishesByItsOwnCountOrWhenEveryOtherIsDone) {
    struct Case {
        int finalTarget;
        int finishes;    // ordinary missions finished, in id order
        int finalCount;  // the all-done mission's count afterwards
        int finalStatus;
    };
    // The shipped target is 5, where the all-done mission's own count and the five finished
    // missions would meet at the same moment. Targets 2 and 10 pull the two rules apart: with 2
    // the count decides first, with 10 only the every-other-is-done rule can finish it, at count
    // 5.
    const Case cases[] = {
        {2, 1, 1, 0},   // one step of two
        {2, 2, 2, 1},   // its own count reaches the target
        {10, 4, 4, 0},  // four of five done: still open
        {10, 5, 5, 1},  // all five done: done below its target
    };
    const K kinds[] = {K::EnterMainScreen, K::AttributeUpgrade, K::LevelPass, K::Kill, K::Revive};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.finalTarget << " " << c.finishes);
        DailyMissionService::ResetForTests();
        SetTableWithFinalTarget(c.finalTarget);
        for (int i = 0; i < c.finishes; ++i) Missions().AddMissionCount(kinds[i]);
        EXPECT_EQ(Count(6), c.finalCount);
        EXPECT_EQ(Status(6), c.finalStatus);
    }
}

TEST_F(MissionTest, AClaimedAllDoneMissionIsNeverReopened) {
    SetTableWithFinalTarget(2);
    auto log = Record({std::string(AppNotification::DiamondGainAnim)});
    Missions().AddMissionCount(K::EnterMainScreen);
    Missions().AddMissionCount(K::AttributeUpgrade);
    ASSERT_EQ(Status(6), 1);
    ASSERT_TRUE(Missions().PayReward(6, 1, {}));
    // Finishing the last three makes the every-other-is-done rule true after the claim. That must
    // not turn status 2 back into 1, or the second PayReward would pay the diamonds again.
    for (K kind : {K::LevelPass, K::Kill, K::Revive}) Missions().AddMissionCount(kind);
    EXPECT_EQ(Status(6), 2);
    EXPECT_FALSE(Missions().PayReward(6, 1, {}));
    EXPECT_EQ(log->Count(AppNotification::DiamondGainAnim), 1);
}

TEST_F(MissionTest, ClaimsPayOnceTimesTheMultiplierAndRepeatsPayNothing) {
    SetTableWithFinalTarget(10);
    // Recording starts before the first claim, so a refused claim that sent anything would shift
    // the indexes used below.
    auto log =
        Record({std::string(AppNotification::GoldGainAnim), std::string(AppNotification::DiamondGainAnim),
                std::string(MissionNotification::DailyMissionRefresh)});
    EXPECT_FALSE(Missions().PayReward(1, 1, {}));  // not done yet
    Missions().AddMissionCount(K::EnterMainScreen);
    Missions().AddMissionCount(K::LevelPass);
    const glm::vec3 at{1.0f, 2.0f, 0.0f};
    // The multiplier 3 applies to gold, 380 x 3 = 1140, and to the diamonds of mission 3, 10 x 3 =
    // 30.
    EXPECT_TRUE(Missions().PayReward(1, 3, at));
    EXPECT_FALSE(Missions().PayReward(1, 3, at));  // a second tap or a repeated video completion
    EXPECT_TRUE(Missions().PayReward(3, 3, at));
    // Each accepted claim sends its currency flight and a refresh. The refused claims and the
    // counting add nothing, which leaves four messages.
    ASSERT_EQ(log->heard.size(), 4u);
    const BodyArray& gold = log->heard[0].bodys;
    ASSERT_EQ(gold.size(), 3u);
    // The body holds amount, position and source in that order. Gold travels as a double but
    // diamonds as an int.
    EXPECT_TRUE(gold[0].Is(BodyKind::Double));
    EXPECT_DOUBLE_EQ(gold[0].AsDouble(), 380.0 * 3);
    EXPECT_EQ(gold[1].AsVec3(), at);
    EXPECT_EQ(gold[2].AsString(), MissionNotification::kGoldSource);
    EXPECT_EQ(log->heard[1].name, MissionNotification::DailyMissionRefresh);
    const BodyArray& diamonds = log->heard[2].bodys;
    EXPECT_TRUE(diamonds[0].Is(BodyKind::Int));
    EXPECT_EQ(diamonds[0].AsInt(), 30);
    EXPECT_EQ(diamonds[2].AsString(), MissionNotification::kDiamondSource);
    EXPECT_EQ(Status(1), 2);
}

TEST_F(MissionTest, ToastsGoOutOnTheMainScreenOnlyAndOnceEach) {
    auto log = Record({std::string(UiNotification::ToastShow)});
    GlobalState::GameState = std::string(AppNotification::GameStart);  // in battle
    // Revive has target 1, so it is done at once, but its toast is held back during the battle.
    Missions().AddMissionCount(K::Revive);
    EXPECT_EQ(log->Count(UiNotification::ToastShow), 0);
    GlobalState::GameState = std::string(AppNotification::GameMain);
    Missions().ShowFinishedTips();
    Missions().ShowFinishedTips();
    ASSERT_EQ(log->Count(UiNotification::ToastShow), 1);
    EXPECT_EQ(log->heard[0].bodys[0].AsString(), "Done: Revive 1");
    EXPECT_FLOAT_EQ(log->heard[0].bodys[1].AsFloat(), 2.0f);
    Missions().AddMissionCount(K::EnterMainScreen);  // finished on the main screen: announced at once
    ASSERT_EQ(log->Count(UiNotification::ToastShow), 2);
    EXPECT_EQ(log->heard[1].bodys[0].AsString(), "Done: Main 1");
}

TEST_F(MissionTest, SecondsToResetTargetTheNextFiveOClock) {
    struct Case {
        int hour, minute, second;
        int seconds;
    };
    // At 05:00:00 exactly the answer is a full day, not zero. From 23:59:59 it is one second to
    // midnight plus five hours, 18001.
    const Case cases[] = {{4, 59, 0, 60},
                          {5, 0, 0, 86400},
                          {0, 0, 0, 5 * 3600},
                          {12, 0, 0, 17 * 3600},
                          {23, 59, 59, 5 * 3600 + 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.hour << ":" << c.minute);
        SetNow(2026, 3, 31, c.hour, c.minute, c.second);  // across a month end
        EXPECT_EQ(Missions().GetSecondsToReset(), c.seconds);
    }
}

TEST_F(MissionTest, TheSavedTextRoundTripsAndIsUsedAsStored) {
    Missions().AddMissionCount(K::Kill);
    Missions().AddMissionCount(K::Revive);
    Missions().Save(store_);
    // Fields are id, status, gold, diamonds, final, count, target and tip. The kill mission stands
    // at 1 of 30 and stays open; revive is done at 1 of 1, which also puts the all-done mission at
    // 1 of 5.
    EXPECT_EQ(store_.Get(save_keys::kDailyMissions),
              "1:0:380:0:0:0:1:0,2:0:760:0:0:0:3:0,3:0:0:10:0:0:3:0,4:0:760:0:0:1:30:0,5:1:0:5:0:1:1:0,"
              "6:0:0:20:1:1:5:0");
    const std::vector<DailyMissionData> before = Missions().GetMissions();
    DailyMissionService::ResetForTests();
    // Level 10 would give mission 1 a gold of 200 + 60 x 9 = 740, so a list rebuilt from the table
    // would differ from the saved 380.
    SetReachedLevel(10);  // a new reward changes nothing until the next reset
    SaveDataStore& reopened = Restart();
    DailyMissionService::Instance().Init(reopened);
    EXPECT_EQ(DailyMissionService::Instance().GetMissions(), before);
}

TEST_F(MissionTest, ACorruptSavedTextIsRebuiltFromTheTableWithOneWarning) {
    // Five valid records and a trailing comma, so that a case built on it is wrong in its sixth
    // record alone. Mission 1 has gold 1 here but 380 from the table, which tells the check below
    // where the list came from.
    const char* valid = "1:0:1:0:0:0:1:0,2:0:1:0:0:0:3:0,3:0:0:10:0:0:3:0,4:0:1:0:0:0:30:0,5:0:0:5:0:0:1:0,";
    const std::string cases[] = {
        "garbage",
        "1:0:380:0:0:0:1:0",                               // a wrong count
        std::string(valid),                                // an empty last piece
        std::string(valid) + "6:0:0:20:1:0:5",             // seven fields
        std::string(valid) + "6:0:0:20:1:0:5:0:9",         // nine fields
        std::string(valid) + "7:0:0:20:1:0:5:0",           // an id out of kind order
        std::string(valid) + "6:3:0:20:1:0:5:0",           // no such status
        std::string(valid) + "6:0:0:20:2:0:5:0",           // a final flag of 2
        std::string(valid) + "6:0:0:x:1:0:5:0",            // not a number
        std::string(valid) + "6:0:0:99999999999:1:0:5:0",  // past 32 bits
        std::string(valid) + "6:0:-1:20:1:0:5:0",          // negative gold
        std::string(valid) + "6:0:0:20:1:0:5:0 ",          // trailing space
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        DailyMissionService::ResetForTests();
        store_.Set(save_keys::kDailyMissions, text);
        const engine::LogCapture capture;
        DailyMissionService::Instance().Init(store_);
        EXPECT_EQ(capture.Count("missions: saved"), 1);
        const std::vector<DailyMissionData>& m = DailyMissionService::Instance().GetMissions();
        ASSERT_EQ(m.size(), 6u);
        EXPECT_EQ(m[0].gold, 380);  // from the table, not the text
        EXPECT_EQ(m[5].count, 0);
    }
}

TEST_F(MissionTest, WithoutAMissionTableTheSavedListIsKept) {
    Missions().AddMissionCount(K::Revive);
    Missions().Save(store_);
    const std::vector<DailyMissionData> before = Missions().GetMissions();
    DailyMissionService::ResetForTests();
    // With no rows to build from, Init has only the saved text. The finished revive mission in it
    // shows that progress survives.
    SetTable("Mission_cs_Config", "[]");
    DailyMissionService::Instance().Init(store_);
    EXPECT_EQ(DailyMissionService::Instance().GetMissions(), before);
}

TEST_F(MissionTest, TheResetReopensEverythingAndRecomputesGoldFromTheCurrentReward) {
    Missions().AddMissionCount(K::EnterMainScreen);
    ASSERT_TRUE(Missions().MarkClaimed(1));
    Missions().AddMissionCount(K::Kill);
    GlobalState::GameState = std::string(AppNotification::GameMain);
    Missions().AddMissionCount(K::Revive);  // announced
    SetReachedLevel(11);                    // reward 200 + 60 x 10 = 800
    // Before this call status, count and tip are each nonzero somewhere: mission 1 is claimed,
    // kill has a count and revive was announced. The reset must clear all three.
    Missions().ResetMissions();
    for (const DailyMissionData& m : Missions().GetMissions()) {
        EXPECT_EQ(m.status, 0);
        EXPECT_EQ(m.count, 0);
        EXPECT_EQ(m.tip, 0);
    }
    EXPECT_EQ(Missions().GetMissions()[0].gold, 800);
    EXPECT_EQ(Missions().GetMissions()[1].gold, 1600);
    EXPECT_EQ(Missions().GetMissions()[2].diamonds, 10);
    EXPECT_EQ(Missions().GetMissions()[3].target, 30);
}

TEST_F(MissionTest, BigGoldIsHeldInSixtyFourBitsAndSaturates) {
    SetTable("LvReward_cs_Config", R"([{"First_cs_WinGold": 2000000000}])");
    EXPECT_EQ(DailyMissionService::GoldFor({.MissionId = 1, .GoldReward = 3.0}), 6'000'000'000);
    // Converting a double beyond the 64-bit range is undefined in C++, so the product has to be
    // limited before it becomes an integer.
    EXPECT_EQ(DailyMissionService::GoldFor({.MissionId = 1, .GoldReward = 1e300}),
              std::numeric_limits<std::int64_t>::max());
    // The fraction counts: 2,000,000,000 x 1.25. Cutting the factor to 1 first would lose
    // 500,000,000.
    EXPECT_EQ(DailyMissionService::GoldFor({.MissionId = 1, .GoldReward = 1.25}), 2'500'000'000);
    Missions().Save(store_);
    const std::string text = store_.Get(save_keys::kDailyMissions);
    EXPECT_EQ(text.substr(0, text.find(',')), "1:0:2000000000:0:0:0:1:0");
    DailyMissionService::ResetForTests();
    DailyMissionService::Instance().Init(store_);
    EXPECT_EQ(DailyMissionService::Instance().GetMissions()[1].gold, 4'000'000'000);
}

}  // namespace
}  // namespace game::testing
