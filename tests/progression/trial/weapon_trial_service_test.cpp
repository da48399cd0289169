/*
 * Checks when a weapon trial may be offered, which gun it offers and how its counters are saved.
 * The fixture gives the service a small weight table and hooks that read plain fields, so a test
 * changes ownership, battles or the interval by assigning to a field. Progress that the service
 * loads itself is different: it is set on saveData first and seen only after Restart. PickTrialGun
 * walks a fixed list before the first trial and draws by weight after it, and OpenOffer, UseOffer
 * and CloseOffer then settle one offer.
 */
#include "progression/trial/weapon_trial_service.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/time/random.h"
#include "tests/progression/progression_fixture.h"

namespace game::testing {
namespace {

// Automatic 3 (weight 30), 4 (25), 6 (20); sniper 5 (30), 9 (10).
constexpr std::string_view kGunUse = R"([
    {"I_cs_d": 1, "Gun_cs_ID": 3, "Shoot_cs_Type": 1, "Use_cs_Rate": 30},
    {"I_cs_d": 2, "Gun_cs_ID": 4, "Shoot_cs_Type": 1, "Use_cs_Rate": 25},
    {"I_cs_d": 3, "Gun_cs_ID": 5, "Shoot_cs_Type": 2, "Use_cs_Rate": 30},
    {"I_cs_d": 4, "Gun_cs_ID": 6, "Shoot_cs_Type": 1, "Use_cs_Rate": 20},
    {"I_cs_d": 5, "Gun_cs_ID": 9, "Shoot_cs_Type": 2, "Use_cs_Rate": 10}
])";

// Fixture that owns all the state the hooks read: owned guns, upgrades, battle count and interval
// text.
class TrialTest : public ProgressionTest {
protected:
    TrialTest() {
        WeaponTrialService::ResetForTests();
        // Reached 5 and selected 4 is a state in which offers are allowed. The forbidden cases
        // further down start from it and change one thing at a time.
        SetReached(5);
        LevelProgressService::Instance().SelectLevel(4);
        Restart();
    }
    ~TrialTest() override { WeaponTrialService::ResetForTests(); }

    // A fresh service over this test's file, as a new process would load it.
    WeaponTrialService& Restart() {
        // The reset has to come before Load, and a value put into saveData afterwards is not seen
        // until the next Restart.
        WeaponTrialService::ResetForTests();
        WeaponTrialService& trial = WeaponTrialService::Instance();
        trial.Load(*tables, saveData);
        WeaponTrialHooks hooks;
        // The hooks look at the fields at each call, so a test may assign owned or interval after
        // Restart and it still counts.
        hooks.isUnlocked = [this](int id) { return owned.contains(id); };
        hooks.isFullyUpgraded = [this](int id) { return fullyUpgraded.contains(id); };
        // Must agree with the Shoot_cs_Type column of kGunUse, where 5 and 9 are type 2.
        hooks.gunKind = [](int id) { return id == 5 || id == 9 ? 2 : 1; };
        hooks.intervals = [this] { return interval; };
        hooks.battleCount = [this] { return battles; };
        hooks.isBossLevelWithoutFail = [this] { return bossWithoutFail; };
        hooks.lendGun = [this](int id) { lent.push_back(id); };
        trial.SetHooks(hooks);
        // All restarts share one generator, so a new service continues the sequence instead of
        // repeating it.
        trial.SetRandom(&random);
        return trial;
    }

    std::unique_ptr<ConfigLoader> tables = FixtureTables({{"GunUse_cs_Config", kGunUse}});
    std::set<int> owned{1, 2};
    std::set<int> fullyUpgraded;
    std::string interval = "-1:1";
    int battles = 0;
    bool bossWithoutFail = false;
    std::vector<int> lent;
    engine::Random random{11};
};

TEST_F(TrialTest, TheIntervalLimitsShowsPerBlockOfBattles) {
    struct Case {
        const char* value;
        int maxShows;  // over 30 battles, counting every allowed show
        int minShows;
    };
    // The text is the block length in battles, then the shows allowed in a block. For "3:1", 30
    // battles make 10 blocks of one show each. A length of -1 allows a show at every battle if the
    // count is above 0, and a length of 0 gives a single block.
    const Case cases[] = {
        {"0:2", 2, 2},                    // the block never restarts: two shows in the whole process
        {"-1:1", 30, 30},                 // always
        {"-1:5", 30, 30}, {"3:0", 0, 0},  // a count of 0 never allows
        {"-1:0", 0, 0},   {"3:-2", 0, 0}, {"3:1", 10, 10},  // one in each block of three
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // A new service for each case, so shows counted under one interval do not use up the next
        // one's allowance.
        WeaponTrialService& trial = Restart();
        interval = c.value;
        int shows = 0;
        for (battles = 1; battles <= 30; ++battles) {
            if (!trial.CheckShowInterval()) continue;
            // CheckShowInterval only asks. The allowance is used up here, so a caller that shows
            // the trial must also count it.
            trial.CountRoundShown();
            ++shows;
        }
        EXPECT_LE(shows, c.maxShows);
        EXPECT_GE(shows, c.minShows);
    }
}

TEST_F(TrialTest, ABadIntervalLogsOnceAndReadsAsThreeInTwo) {
    const char* bad[] = {"", "3", "a:b", "3:", ":2", "3:2:1", "-2:2", "3.5:2", " 3:2"};
    WeaponTrialService& trial = WeaponTrialService::Instance();
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // The capture is new for each text, and the text is parsed twice. A count of 1 means the
        // second parse of the same text stayed quiet but still returned the fallback.
        engine::LogCapture log;
        EXPECT_EQ(trial.ParseInterval(text), (TrialInterval{3, 2}));
        EXPECT_EQ(trial.ParseInterval(text), (TrialInterval{3, 2}));
        EXPECT_EQ(log.Count("interval"), 1);
    }
    // -1 is the one negative length accepted here; "-2:2" above falls back to 3:2.
    EXPECT_EQ(trial.ParseInterval("-1:4"), (TrialInterval{-1, 4}));
    interval = "nonsense";
    EXPECT_NO_FATAL_FAILURE((void)trial.CheckShowInterval());
}

TEST_F(TrialTest, BeforeTheFirstTrialOffersWalkTheFixedListEvenForOwnedGuns) {
    owned = {1, 2, 14, 9, 6};
    WeaponTrialService& trial = WeaponTrialService::Instance();
    std::vector<int> offers;
    for (int i = 0; i < 12; ++i) offers.push_back(trial.PickTrialGun());
    // Each gun of the fixed list comes up twice in a row, so five guns fill ten offers and the
    // eleventh is the first gun again. Owning 14, 9 and 6 changes nothing at this stage.
    EXPECT_EQ(offers, (std::vector<int>{14, 14, 9, 9, 6, 6, 13, 13, 8, 8, 14, 14}));
    EXPECT_EQ(trial.GetTrialCameraFov(), 35);
}

TEST_F(TrialTest, TheOfferAfterIndexTwentyStartsTheListAgain) {
    // The limit lies between 20 and 21. A stored 21 is set back to 0 and the offer moves it to 1,
    // while a stored 20 is still used and moves on to 21.
    saveData.SetTrialWeaponIndex(21);
    WeaponTrialService& trial = Restart();
    EXPECT_EQ(trial.PickTrialGun(), 14);
    EXPECT_EQ(trial.GetListIndex(), 1);
    saveData.SetTrialWeaponIndex(20);
    EXPECT_EQ(Restart().PickTrialGun(), 14);  // past the list: its first entry
    EXPECT_EQ(WeaponTrialService::Instance().GetListIndex(), 21);
}

TEST_F(TrialTest, AfterATrialTheWeightedPickSkipsOwnedFullyUpgradedAndLastTrialGuns) {
    // One recorded use ends the stage of the fixed offers. It and the last trial gun are set
    // before Restart, because Load reads them.
    saveData.SetMainTrialUses(1);
    saveData.SetTrialWeaponId(4);
    owned = {1, 2, 3, 14, 9, 6, 13, 8};  // every fixed entry is owned, so only the weighted lists are drawn
    owned.erase(6);
    fullyUpgraded = {5};
    WeaponTrialService& trial = Restart();
    std::set<int> offered;
    for (int i = 0; i < 200; ++i) offered.insert(trial.PickTrialGun());
    // Automatic: 3 owned and 4 the last trial leave 6. Sniper: 5 fully upgraded and 9 owned leave none (0).
    EXPECT_EQ(offered, (std::set<int>{0, 6}));
}

TEST_F(TrialTest, PickWeightedGunDrawsOnlyOpenCandidatesAndNoneGivesMinusOne) {
    WeaponTrialService& trial = Restart();
    owned = {3};
    fullyUpgraded = {6};
    const std::vector<int> weights{30, 25, 20};
    const std::vector<int> ids{3, 4, 6};
    // The result is a position in ids, not a gun id: 3 is owned and 6 fully upgraded, so the
    // answer is 1, which stands for gun 4.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(trial.PickWeightedGun(weights, ids), 1);
    owned = {3, 4};
    // With no candidate left the answer is -1, since 0 would be a valid position.
    EXPECT_EQ(trial.PickWeightedGun(weights, ids), -1);
    EXPECT_EQ(trial.PickWeightedGun({}, {}), -1);
}

TEST_F(TrialTest, NoCandidateOfTheDrawnKindMeansNoOffer) {
    saveData.SetBattleTrialUses(3);
    saveData.SetTrialWeaponIndex(15);  // past the fixed list
    // Covers all five guns of the table, so whichever kind is drawn has nobody left. PickTrialGun
    // reports that as 0, not as the -1 of PickWeightedGun.
    owned = {3, 4, 5, 6, 9};
    WeaponTrialService& trial = Restart();
    for (int i = 0; i < 20; ++i) EXPECT_EQ(trial.PickTrialGun(), 0);
}

TEST_F(TrialTest, NoOfferWhereTheRulesForbidIt) {
    struct Case {
        const char* name;
        int reached;
        int selected;
        bool boss;
    };
    const Case cases[] = {
        {"weapon trial still closed", 1, 4, false},
        {"campaign level 2", 5, 2, false},
        {"boss level not failed yet", 5, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetReached(c.reached);
        LevelProgressService::Instance().SelectLevel(c.selected);
        bossWithoutFail = c.boss;
        EXPECT_EQ(Restart().PickTrialGun(), 0);
        // A refused offer must not move the list on, or the player would miss an entry without
        // having seen it.
        EXPECT_EQ(WeaponTrialService::Instance().GetListIndex(), 0);
    }
}

TEST_F(TrialTest, AnOfferStartsAtMostOneTrialWhateverTheDuplicateCompletions) {
    WeaponTrialService& trial = Restart();
    trial.OpenOffer(9);
    // The first use closes the offer, so the second use and the close that follow both return
    // false and lend nothing.
    EXPECT_TRUE(trial.UseOffer(WeaponTrialService::kMainPath));
    EXPECT_FALSE(trial.UseOffer(WeaponTrialService::kMainPath));
    EXPECT_FALSE(trial.CloseOffer());
    EXPECT_EQ(lent, std::vector<int>{9});
    EXPECT_EQ(trial.GetUseCount(), 1);
    EXPECT_EQ(trial.GetTrialGunId(), 9);
    // A new OpenOffer makes one more answer possible. This time it is the close, so the late
    // completion after it is refused and the use count stays at 1.
    trial.OpenOffer(6);
    EXPECT_TRUE(trial.CloseOffer());  // given up
    EXPECT_FALSE(trial.UseOffer(2));
    EXPECT_EQ(trial.GetUseCount(), 1);
}

TEST_F(TrialTest, CountersMoveAsTheirCallersSayAndSurviveARestart) {
    WeaponTrialService& trial = Restart();
    // Only the calls with true count, so three calls give 2. StartTrial below sets the number back
    // to 0.
    trial.CountBattle(true);
    trial.CountBattle(false);
    trial.CountBattle(true);
    EXPECT_EQ(trial.GetBattlesSinceTrial(), 2);
    // The argument selects the path, and each path has its own saved counter. Both end at 1 on
    // disk, and GetShownCount adds them up to 2 after the restart.
    trial.CountShown(1);
    trial.CountShown(2);
    trial.StartTrial(13, 2);
    EXPECT_EQ(trial.GetBattlesSinceTrial(), 0);
    trial.Save();
    ASSERT_TRUE(Commit());
    const auto disk = OnDisk();
    EXPECT_EQ(disk->GetInt("DisPlayTryWeaPonCount"), 1);
    EXPECT_EQ(disk->GetInt("DisPlayBattleTryWeaPonCount"), 1);
    EXPECT_EQ(disk->GetInt("AllTryBattleWeaPonToUseCount"), 1);
    EXPECT_EQ(disk->GetInt("GunIdToPlay"), 13);
    EXPECT_EQ(Restart().GetShownCount(), 2);
}

TEST_F(TrialTest, TheFreeShowingComesFirstAndThenOneToNineShowsLater) {
    WeaponTrialService& trial = Restart();
    EXPECT_TRUE(trial.ShouldShowEntryPopup());  // the first show
    const int next = trial.GetNextFreeShow();
    EXPECT_GE(next, 1);
    EXPECT_LE(next, 9);
    // With next at 3, shows 1 and 2 stay without the pop-up and the third brings it. With next at
    // 1 the loop does not run and the single show after it is enough.
    for (int shows = 1; shows < next; ++shows) {
        trial.CountShown(1);
        EXPECT_FALSE(trial.ShouldShowEntryPopup());
    }
    trial.CountShown(1);
    EXPECT_TRUE(trial.ShouldShowEntryPopup());
}

TEST_F(TrialTest, TheShippedTrialGunsExistInTheGunTable) {
    std::set<int> guns;
    for (const GunConfigRow& row : ShippedTables().GunRows()) guns.insert(row.GunId);
    // An empty table would let the loop below pass without checking anything.
    ASSERT_FALSE(ShippedTables().TrialGunWeightRows().empty());
    for (const TrialGunWeightConfigRow& row : ShippedTables().TrialGunWeightRows())
        EXPECT_TRUE(guns.contains(row.GunId)) << row.GunId;
    // The fixed list lives in code, not in a table, so this catches a gun that was removed from
    // the gun table but is still offered.
    for (int id : WeaponTrialService::GetFixedTrialGuns()) EXPECT_TRUE(guns.contains(id)) << id;
    EXPECT_EQ(WeaponTrialService::GetFixedTrialGuns(), (std::vector<int>{14, 9, 6, 13, 8}));
}

}  // namespace
}  // namespace game::testing
