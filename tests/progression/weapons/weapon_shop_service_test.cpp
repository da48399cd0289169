/*
 * Exercises the shop's locks, purchases, upgrades, red dot, stat bars and trial texture over small
 * fixture tables, with one pass over the shipped ones. The fixture tests start the shop over a
 * preferences file, set the wallet or the reached level, act, and compare the returned result with
 * the global balances, the loadout and the file read back. The service is one shared instance, so
 * a test that needs a second start calls ResetForTests first. Hooks let a test watch the save
 * commit, the unlock pop-up and the trial camera's target. In the saved locks 0 means owned.
 */
#include "progression/weapons/weapon_shop_service.h"

#include <sys/wait.h>
#include <unistd.h>
#include <cmath>
#include <csignal>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "tests/progression/weapons/weapon_fixture.h"

namespace game::testing {
namespace {

using engine::LogCapture;

// Gun 1's saved 7 is neither 0 nor 1 and still reads as locked, and it goes back to disk
// unchanged. Guns 2 and 4 have no saved value, so the table decides: 0 for gun 2, 1 for gun 4.
TEST_F(ShopTest, LockStatesComeFromTheSaveOrTheTableAndTheFirstSaveWritesEveryGun) {
    prefs.Store().SetInt("gamelockgun3", 0);  // bought earlier
    prefs.Store().SetInt("gamelockgun1", 7);  // locked again by an older build
    WeaponShopService& shop = StartFixture();
    // Answered at once after Init: no showcase has loaded in a headless test.
    EXPECT_FALSE(shop.IsUnlocked(1));
    EXPECT_TRUE(shop.IsUnlocked(2));
    EXPECT_TRUE(shop.IsUnlocked(3));
    EXPECT_FALSE(shop.IsUnlocked(4));
    shop.Save();
    ASSERT_TRUE(Commit());
    const auto disk = OnDisk();
    EXPECT_EQ(disk->GetInt("gamelockgun1"), 7);
    EXPECT_EQ(disk->GetInt("gamelockgun2"), 0);  // was -1: the table's value is written
    EXPECT_EQ(disk->GetInt("gamelockgun4"), 1);
}

// The lock query answers false for an unknown gun, while the config lookups return a real row
// instead of failing. The two fallbacks differ: gun 1 for the gun config, gun 3 for the shop
// config.
TEST_F(ShopTest, UnknownGunsReadAsLockedAndLogOnceAndLookupsKeepTheirFallbacks) {
    WeaponShopService& shop = WeaponShopService::Instance();
    LogCapture log;
    EXPECT_FALSE(shop.IsUnlocked(1));  // before Init: locked, not a crash
    StartFixture();
    EXPECT_FALSE(shop.IsUnlocked(99));
    EXPECT_FALSE(shop.IsUnlocked(99));
    // Two queries, one line: the log is limited per gun, so a query repeated often does not flood
    // it.
    EXPECT_EQ(log.Count("gun 99"), 1);
    EXPECT_EQ(shop.GetGunConfig(99).GunId, 1);
    EXPECT_EQ(shop.GetGunShopConfig(99).GunId, 3);
    EXPECT_EQ(shop.GetGunShopConfig(4).GunId, 4);
}

// A price counts as affordable when the balance equals it: gun 3 costs 500 gold and gun 4 costs 50
// diamonds, so 500 lights the dot and 499 does not. The notice gun is the one the dot points at,
// -1 if none was found.
TEST_F(ShopTest, RedDotCountsBalancesEqualToThePriceAndNeverTheOtherWaysOfObtaining) {
    struct Case {
        const char* name;
        int level;
        double gold;
        int diamonds;
        bool maxOwned;     // the owned guns have nothing left to upgrade
        bool ownShopGuns;  // guns 3 and 4 already bought (and fully upgraded)
        int gun2Count;     // upgrades bought on gun 2 (attack)
        bool expected;
        int notice;
    };
    const Case cases[] = {
        {"gold equal to the price", 2, 500, 0, true, false, 0, true, 3},
        {"gold one short", 2, 499, 0, true, false, 0, false, -1},
        {"diamonds equal to the price", 2, 0, 50, true, false, 0, true, 4},
        {"only level, day and push guns left", 2, 1e9, 100000, true, true, 0, false, -1},
        {"gold equal to the next upgrade", 2, 100, 0, false, false, 0, true, 1},
        {"next row's currency, not level 1's", 2, 20, 0, false, false, 1, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh service, file and store, since the remembered notice gun and the
        // bought upgrades would otherwise carry over into the next case.
        WeaponShopService::ResetForTests();
        TempPrefs file;
        SaveDataStore store(file.Store());
        // Owned guns with upgrades left could light the dot by themselves, so the price cases fill
        // them up first. Only then does the result depend on the guns for sale.
        if (c.maxOwned) {
            for (int gun : {1, 8}) {
                store.SetWeaponAttrUpgrades(gun, 0, 2);
                store.SetWeaponAttrUpgrades(gun, 2, 1);
            }
            store.SetWeaponAttrUpgrades(2, 0, 1);
            store.SetWeaponAttrUpgrades(2, 3, 1);
        } else {
            // With gun2Count 1, gun 1 is filled so that gun 2 is the one noticed. Its next upgrade
            // is level 2 at 20 gold, whereas level 1 is priced in diamonds; a shop that looked at
            // level 1's currency would miss it with 0 diamonds.
            store.SetWeaponAttrUpgrades(1, 0, c.gun2Count == 0 ? 0 : 2);
            store.SetWeaponAttrUpgrades(1, 2, c.gun2Count == 0 ? 0 : 1);
            store.SetWeaponAttrUpgrades(2, 0, c.gun2Count);
        }
        if (c.ownShopGuns) {
            store.SetWeaponLock(3, 0);
            store.SetWeaponLock(4, 0);
            store.SetWeaponAttrUpgrades(3, 0, 2);
        }
        WeaponLoadoutData guns;
        // The loadout is initialised first because the shop's Init takes it, and the upgrade
        // counts are already in the store by then.
        guns.Init(*tables, file.Store(), store);
        WeaponShopService& shop = WeaponShopService::Instance();
        shop.Init(*tables, guns, store);
        SetReached(c.level);
        SetWallet(c.gold, c.diamonds);
        EXPECT_EQ(shop.HasAffordableWeapon(), c.expected);
        EXPECT_EQ(shop.GetNoticeGunId(), c.notice);
    }
}

// The wallet stays at 1000 gold throughout; only the reached level drops from 2 to 1. The dot must
// go out without the notice gun being reset to -1.
TEST_F(ShopTest, RedDotStaysOffWhileTheShopIsClosedAndKeepsTheRememberedGun) {
    WeaponShopService& shop = StartFixture();
    SetWallet(1000, 0);
    SetReached(2);
    ASSERT_TRUE(shop.HasAffordableWeapon());
    const int remembered = shop.GetNoticeGunId();
    SetReached(1);
    EXPECT_FALSE(shop.HasAffordableWeapon());
    EXPECT_EQ(shop.GetNoticeGunId(), remembered);
}

// The next level is the sum of the gun's bought upgrades plus one: gun 2 with one attack upgrade
// looks up level 2 and finds 20 gold. Currency 0 is gold, 1 is diamonds, and -1 in currency or
// cost means there is nothing to buy.
TEST_F(ShopTest, UpgradeRowsGiveCostAndCurrencyPerLevelAndAFullOrMissingRowIsRefusedBeforePaying) {
    struct Case {
        const char* name;
        int gun;
        int attackCount;
        int scopeCount;
        int currency;
        int cost;
        PurchaseResult result;
    };
    // A full gun and a missing cost row both show -1 but give different results: gun 2 with 1 + 1
    // upgrades is AlreadyDone, while gun 3 still has room but no level-2 row and is NotForSale.
    const Case cases[] = {
        {"gun 2 level 1 in diamonds", 2, 0, 0, 1, 10, PurchaseResult::Done},
        {"gun 2 level 2 in gold", 2, 1, 0, 0, 20, PurchaseResult::Done},
        {"gun 2 fully upgraded", 2, 1, 1, -1, -1, PurchaseResult::AlreadyDone},
        {"gun 3 lacks its level-2 row", 3, 1, 0, -1, -1, PurchaseResult::NotForSale},
        {"first of a doubled row wins", 1, 1, 0, 0, 200, PurchaseResult::Done},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeaponShopService::ResetForTests();
        TempPrefs file;
        SaveDataStore store(file.Store());
        store.SetWeaponAttrUpgrades(c.gun, 0, c.attackCount);
        store.SetWeaponAttrUpgrades(c.gun, 3, c.scopeCount);
        WeaponLoadoutData guns;
        guns.Init(*tables, file.Store(), store);
        WeaponShopService& shop = WeaponShopService::Instance();
        shop.Init(*tables, guns, store);
        WeaponShopHooks hooks;
        // The commit has to save this case's own file, not the fixture's.
        hooks.commitSave = [&] { return file.Raw().Save(); };
        shop.SetHooks(hooks);
        // GetNextUpgradeCost and UpgradeSelected take no gun id and work on the selected gun, so
        // the selection must come first.
        shop.SelectGun(c.gun);
        SetWallet(1000, 100);
        EXPECT_EQ(shop.GetUpgradeCurrency(c.gun), c.currency);
        EXPECT_EQ(shop.GetNextUpgradeCost(), c.cost);
        const int countBefore = guns.GetWeaponData(c.gun).GetUpgradeCount();
        EXPECT_EQ(shop.UpgradeSelected(), c.result);
        const bool paid = c.result == PurchaseResult::Done;
        // Only the row's currency may move. Gun 2's level 1 leaves 1000 gold and 90 diamonds; gun
        // 1's level 2 leaves 800 gold and 100 diamonds; a refusal leaves both as they were.
        EXPECT_DOUBLE_EQ(GlobalState::Gold, paid && c.currency == 0 ? 1000 - c.cost : 1000);
        EXPECT_EQ(GlobalState::Diamonds, paid && c.currency == 1 ? 100 - c.cost : 100);
        EXPECT_EQ(guns.GetWeaponData(c.gun).GetUpgradeCount(), countBefore + (paid ? 1 : 0));
    }
}

// A million gold does not make up for the one missing diamond, and the refusal comes before either
// balance or the upgrade count is touched.
TEST_F(ShopTest, AnUpgradeShortOfItsCurrencyChangesNothing) {
    WeaponShopService& shop = StartFixture();
    shop.SelectGun(2);  // level 1 costs 10 diamonds
    SetWallet(1e6, 9);
    EXPECT_FALSE(shop.CanPayUpgrade(2));
    EXPECT_EQ(shop.UpgradeSelected(), PurchaseResult::NotEnough);
    EXPECT_EQ(GlobalState::Diamonds, 9);
    EXPECT_DOUBLE_EQ(GlobalState::Gold, 1e6);
    EXPECT_EQ(loadout->GetWeaponData(2).GetUpgradeCount(), 0);
}

// Guns 3 and 4 cover the two currencies. Gun 5 is refused however full the wallet is, because it
// is obtained by level, and the owned gun 1 is refused without a charge.
TEST_F(ShopTest, BuyingPaysOnceUnlocksEquipsAndPresentsTheGunAndASecondTapChargesNothing) {
    struct Case {
        const char* name;
        int gun;
        double gold;
        int diamonds;
        PurchaseResult result;
        double goldAfter;
        int diamondsAfter;
    };
    const Case cases[] = {
        {"gold equal to the price", 3, 500, 0, PurchaseResult::Done, 0, 0},
        {"diamonds equal to the price", 4, 0, 50, PurchaseResult::Done, 0, 0},
        {"gold one short", 3, 499, 0, PurchaseResult::NotEnough, 499, 0},
        {"won by level", 5, 1e6, 1000, PurchaseResult::NotForSale, 1e6, 1000},
        {"already owned", 1, 1e6, 1000, PurchaseResult::AlreadyDone, 1e6, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeaponShopService::ResetForTests();
        // The purchase before this one left its locks in the preferences, so they are wiped before
        // the restart; otherwise the 499 gold case would find gun 3 already owned.
        prefs.Raw().DeleteAll();
        shown.clear();
        WeaponShopService& shop = StartFixture();
        SetWallet(c.gold, c.diamonds);
        EXPECT_EQ(shop.BuyGun(c.gun), c.result);
        // The second tap finds the gun owned after a purchase and repeats the same refusal
        // otherwise. The balances below are checked after both taps, so a double charge would
        // show.
        EXPECT_EQ(shop.BuyGun(c.gun),
                  c.result == PurchaseResult::Done ? PurchaseResult::AlreadyDone : c.result);
        EXPECT_DOUBLE_EQ(GlobalState::Gold, c.goldAfter);
        EXPECT_EQ(GlobalState::Diamonds, c.diamondsAfter);
        const bool bought = c.result == PurchaseResult::Done;
        // Exactly one pop-up is expected for the two taps, and none for a refused purchase.
        EXPECT_EQ(shown, bought ? std::vector<int>{c.gun} : std::vector<int>{});
        if (bought) {
            EXPECT_TRUE(shop.IsUnlocked(c.gun));
            EXPECT_TRUE(loadout->IsEquipped(c.gun));
            // Gun 3 goes into the main slot and gun 4 into the secondary one.
            EXPECT_EQ(c.gun == 3 ? loadout->GetEquippedMainId() : loadout->GetEquippedSecondaryId(), c.gun);
        }
    }
}

TEST_F(ShopTest, APurchaseIsOnDiskInOneStepBeforeThePopUpShows) {
    WeaponShopService& shop = StartFixture();
    SetWallet(800, 0);
    std::unique_ptr<engine::Prefs> atPopUp;
    WeaponShopHooks hooks;
    // The hook reads the file at the moment the pop-up is asked for, so gold, lock and equipped
    // gun must all have been committed by then. A commit after the pop-up would fail here.
    hooks.showUnlock = [&](int) { atPopUp = OnDisk(); };
    hooks.commitSave = [this] { return Commit(); };
    shop.SetHooks(hooks);
    ASSERT_EQ(shop.BuyGun(3), PurchaseResult::Done);
    ASSERT_TRUE(atPopUp);
    // 800 - 500 leaves 300, and the upgrade of gun 1 below takes another 100. The gold is stored
    // as text, so it is compared as a string.
    EXPECT_EQ(atPopUp->GetString("UserWealth_Gold"), "300");
    EXPECT_EQ(atPopUp->GetInt("gamelockgun3"), 0);
    EXPECT_EQ(atPopUp->GetInt("SetUpToGunInGameMain"), 3);

    shop.SelectGun(1);
    ASSERT_EQ(shop.UpgradeSelected(), PurchaseResult::Done);
    const auto disk = OnDisk();
    EXPECT_EQ(disk->GetString("UserWealth_Gold"), "200");
    const int attack = disk->GetInt("LvUpCountGun10").value_or(0);
    const int magazine = disk->GetInt("LvUpCountGun12").value_or(0);
    // The upgrade may land on attack or on magazine, so the sum is checked rather than one of
    // them. A counter never written is read as 0.
    EXPECT_EQ(attack + magazine, 1);
}

// The fork comes before the shop starts, so the purchases happen only in the child's memory. What
// the parent reads afterwards can have reached it only through the file.
TEST_F(ShopTest, AKillRightAfterAPurchaseKeepsGoldLockAndCountersInAgreement) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        WeaponShopService& shop = StartFixture();
        SetWallet(1000, 0);
        const bool bought = shop.BuyGun(3) == PurchaseResult::Done;
        shop.SelectGun(1);
        const bool upgraded = shop.UpgradeSelected() == PurchaseResult::Done;
        // _exit leaves without running the test framework's or any destructor's code in the child.
        // Code 3 tells a failed purchase apart from a kill that did not take effect, which gives
        // 4.
        if (!bought || !upgraded) _exit(3);
        kill(getpid(), SIGKILL);  // no destructor, no shutdown save
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    // The restart: a fresh store over the file the killed process left.
    const auto disk = OnDisk();
    PrefsStore store(*disk);
    SaveDataStore saved(store);
    EXPECT_DOUBLE_EQ(saved.GetGold(), 1000 - 500 - 100);
    EXPECT_EQ(saved.GetWeaponLock(3), 0);
    EXPECT_EQ(saved.GetWeaponAttrUpgrades(1, 0) + saved.GetWeaponAttrUpgrades(1, 2), 1);
}

// The comparison is strict: gun 5 stays locked at reached level 5 and opens at 6. The unlock also
// equips the gun and saves it without a commit from the test, and a repeated call shows no second
// pop-up.
TEST_F(ShopTest, LevelPassGunsUnlockOnlyOnceTheReachedLevelIsAboveTheirLevel) {
    WeaponShopService& shop = StartFixture();
    SetReached(5);
    shop.UnlockWeaponsByLevel();
    EXPECT_FALSE(shop.IsUnlocked(5));
    EXPECT_TRUE(shown.empty());
    SetReached(6);
    shop.UnlockWeaponsByLevel();
    EXPECT_TRUE(shop.IsUnlocked(5));
    EXPECT_EQ(loadout->GetEquippedMainId(), 5);
    EXPECT_EQ(OnDisk()->GetInt("gamelockgun5"), 0);
    shop.UnlockWeaponsByLevel();
    EXPECT_EQ(shown, std::vector<int>{5});
    EXPECT_FALSE(shop.IsUnlocked(6));  // the sign-in gun is not a level gun
}

// With equal guns the lower id wins, so gun 1 beats gun 8. With no automatic gun unlocked the
// answer is still gun 1 with its own attack and fire rate, and the three queries log once.
TEST_F(ShopTest, BestMainGunTakesTheEarlierGunOnATieAndFallsBackToGunOne) {
    WeaponShopService& shop = StartFixture();
    EXPECT_EQ(shop.GetBestMainGunId(), 1);  // guns 1 and 8 are twins
    EXPECT_FLOAT_EQ(shop.GetBestMainGunAttack(), 10.0f);
    EXPECT_FLOAT_EQ(shop.GetBestMainGunFireRate(), 0.1f);
    shop.UnlockWeapon(3);  // stronger
    EXPECT_EQ(shop.GetBestMainGunId(), 3);
    EXPECT_FLOAT_EQ(shop.GetBestMainGunAttack(), 20.0f);

    // The service is reset before the locks are written, so the second start reads them from the
    // preferences.
    WeaponShopService::ResetForTests();
    prefs.Store().SetInt("gamelockgun1", 1);
    prefs.Store().SetInt("gamelockgun8", 1);
    WeaponShopService& locked = StartFixture();
    LogCapture log;
    EXPECT_EQ(locked.GetBestMainGunId(), 1);
    EXPECT_FLOAT_EQ(locked.GetBestMainGunAttack(), 10.0f);
    EXPECT_FLOAT_EQ(locked.GetBestMainGunFireRate(), 0.1f);
    EXPECT_EQ(log.Count("no automatic gun"), 1);
}

// The maxima count upgrades as well: gun 3 has attack 20 when just unlocked, yet the automatic
// maximum is 30.
TEST_F(ShopTest, KindMaximaIncludeLockedGunsAndAKindWithoutGunsGivesZero) {
    WeaponShopService& shop = StartFixture();
    EXPECT_FLOAT_EQ(shop.GetMaxAttackOfType(GunKind::Automatic), 30.0f);  // gun 3, locked
    EXPECT_FLOAT_EQ(shop.GetMaxAttackOfType(GunKind::Sniper), 300.0f);
    EXPECT_FLOAT_EQ(shop.GetMaxScopeOfType(GunKind::Sniper), 3.0f);
    EXPECT_FLOAT_EQ(shop.GetMaxMagazineOfType(GunKind::Automatic), 35.0f);
    EXPECT_FLOAT_EQ(shop.GetMaxFireRateOfType(static_cast<GunKind>(3)), 0.0f);
    EXPECT_EQ(shop.GetGunIdsOfKind(GunKind::Sniper), (std::vector<int>{2, 4, 7}));
}

// A narrower screen gets a wider angle: width over height of 0.5625 gives 23 and 0.45 gives 28,
// while 0.2 is held at 30. Landscape and zero sizes give the lower bound, 23.
TEST(ShopCameraFov, FollowsTheScreenShapeWithinItsBounds) {
    struct Case {
        float width, height;
        int fov;
    };
    const Case cases[] = {{540, 960, 23}, {450, 1000, 28}, {200, 1000, 30},
                          {960, 540, 23}, {0, 960, 23},    {540, 0, 23}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        EXPECT_EQ(WeaponShopService::ShopCameraFov(c.width, c.height), c.fov);
    }
}

TEST_F(ShopTest, TheShippedTablesGiveEveryGunAShopRowAndCostRowsForEachUpgrade) {
    WeaponShopService& shop = Start(ShippedTables());
    ASSERT_FALSE(ShippedTables().GunRows().empty());
    bool automaticUnlocked = false;
    for (const GunConfigRow& gun : ShippedTables().GunRows()) {
        SCOPED_TRACE(gun.GunId);
        EXPECT_EQ(shop.GetGunShopConfig(gun.GunId).GunId, gun.GunId);
        automaticUnlocked |= gun.Kind == kGunKindAutomatic && shop.IsUnlocked(gun.GunId);
        const WeaponData& weapon = loadout->GetWeaponData(gun.GunId);
        int total = 0;
        // Every purchasable upgrade needs its own cost row, whichever attribute it lands on, so
        // the attribute maxima are added up: maxima of 2 and 1 need levels 1 to 3.
        for (WeaponAttributeKind kind : weapon.GetAttributeKindList())
            total += weapon.GetAttribute(kind)->GetMaxUpgrades();
        const GunUpgradeCostConfigRow* first = shop.GetFirstLevelCost(gun.GunId);
        if (total > 0) {
            // This must stop the test, since the loop below reads the first row's currency through
            // the pointer. A gun without upgrades may have no such row.
            ASSERT_NE(first, nullptr);
        }
        for (int level = 1; level <= total; ++level) {
            const auto& rows = ShippedTables().RowsOf<GunUpgradeCostConfigRow>();
            const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) {
                return r.GunId == gun.GunId && r.Level == level;
            });
            ASSERT_NE(row, rows.end()) << "level " << level;
            EXPECT_EQ(row->CurrencyKind, first->CurrencyKind) << "level " << level;
        }
    }
    EXPECT_TRUE(automaticUnlocked);
    EXPECT_TRUE(shop.IsUnlocked(1));
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(ShopTest, TheTrialTextureIsReusedUntilReleasedAndReleasingTwiceIsHarmless) {
    WeaponShopService& shop = StartFixture();
    std::vector<std::shared_ptr<engine::RenderTexture>> targets;
    WeaponShopHooks hooks;
    // Records every target, null included, so the number of calls can be checked as well as their
    // values.
    hooks.setTrialCameraTarget = [&](const std::shared_ptr<engine::RenderTexture>& t) {
        targets.push_back(t);
    };
    shop.SetHooks(hooks);
    const auto first = shop.GetTrialRenderTexture();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Width(), 1024);
    EXPECT_EQ(first->Height(), 1024);
    EXPECT_EQ(first->DepthBits(), 16);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(shop.GetTrialRenderTexture(), first);  // offers and results
    EXPECT_EQ(targets.size(), 1u);
    shop.ReleaseTrialRenderTexture();
    shop.ReleaseTrialRenderTexture();
    EXPECT_FALSE(shop.HoldsTrialTexture());
    // One call when the texture was created and one null for each of the two releases; the twenty
    // repeated requests added none.
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets[1], nullptr);
    EXPECT_EQ(targets[2], nullptr);
    // The pool hands the same texture out again: nothing leaked.
    EXPECT_EQ(shop.GetTrialRenderTexture(), first);
    shop.ReleaseTrialRenderTexture();
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// A zero maximum or an infinite ratio gives an empty bar instead of a NaN or infinite width.
TEST(StatBarFill, GuardsItsDivisor) {
    EXPECT_FLOAT_EQ(StatBarFill(5.0f, 10.0f), 0.5f);
    EXPECT_FLOAT_EQ(StatBarFill(5.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(StatBarFill(0.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(StatBarFill(std::numeric_limits<float>::infinity(), 1.0f), 0.0f);
}

// The second bar depends on the kind: the firing interval for automatic guns, and for snipers the
// scope, where gun 2 has 2 of at most 3.
TEST_F(ShopTest, StatBarsFillAgainstTheKindAndZeroMaximaGiveEmptyBars) {
    WeaponShopService& shop = StartFixture();
    const GunStatFills gun1 = shop.GetStatFills(1);
    EXPECT_FLOAT_EQ(gun1.attack, 10.0f / 30.0f);
    EXPECT_FLOAT_EQ(gun1.second, 0.1f / 0.1f);  // the largest interval among automatic guns is 0.1
    EXPECT_FLOAT_EQ(gun1.magazine, 30.0f / 35.0f);
    const GunStatFills gun2 = shop.GetStatFills(2);
    EXPECT_FLOAT_EQ(gun2.second, 2.0f / 3.0f);

    // One gun whose rows carry no stats, so every maximum taken from the table is zero.
    auto zero =
        FixtureTables({{"Gun_cs_Config", R"([{"Gun_cs_ID": 1, "Shoot_cs_Type": 1, "Unl_cs_ock": 0}])"},
                       {"GunAbility_cs_Config", R"([{"Gun_cs_ID": 1}])"}});
    WeaponShopService::ResetForTests();
    WeaponShopService& empty = Start(*zero);
    const GunStatFills fills = empty.GetStatFills(1);
    EXPECT_FLOAT_EQ(fills.attack, 0.0f);
    EXPECT_TRUE(std::isfinite(fills.second));  // the gun data keeps a least interval of its own
    EXPECT_FLOAT_EQ(fills.magazine, 0.0f);
    EXPECT_EQ(empty.GetStatFills(99).attack, 0.0f);
}

// The snipers are 2, 4 and 7 in that order. Stepping past either end wraps round, and a kind
// without guns returns nullopt rather than an id.
TEST_F(ShopTest, BrowsingAKindWrapsAndAnEmptyKindDoesNothing) {
    WeaponShopService& shop = StartFixture();
    EXPECT_EQ(shop.StepGunOfKind(GunKind::Sniper, 2, -1), 7);
    EXPECT_EQ(shop.StepGunOfKind(GunKind::Sniper, 7, +1), 2);
    EXPECT_EQ(shop.StepGunOfKind(GunKind::Sniper, 2, +1), 4);
    EXPECT_EQ(shop.StepGunOfKind(GunKind::Sniper, 1, -1), 7);  // not a sniper: previous goes to the last
    EXPECT_EQ(shop.StepGunOfKind(GunKind::Sniper, 1, +1), 2);
    EXPECT_EQ(shop.StepGunOfKind(static_cast<GunKind>(3), 1, +1), std::nullopt);
}

}  // namespace
}  // namespace game::testing
