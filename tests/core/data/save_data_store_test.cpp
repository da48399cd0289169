/*
 * Checks how game settings and progress are kept in the key-value prefs: the defaults of an empty
 * store, the exact key and stored kind behind each setter, and what a read gives for damaged or
 * out-of-range values. Tests plant or inspect values through Raw(), which goes around
 * SaveDataStore, and use a SaveDataStore built on Store() for the game's side. Where a value must
 * survive a restart, Reopen() hands back a new store and a second SaveDataStore reads from it. A
 * LogCapture is created before the reads whose warnings are checked. Each test makes the prefs or
 * file it needs, so none depends on another having run.
 */
#include "core/data/save_data_store.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/log.h"
#include "tests/support/temp_prefs.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using game::SaveDataStore;
using game::testing::TempPrefs;

TEST(SaveDataStore, AFreshInstallReadsEveryDefault) {
    TempPrefs prefs;
    const SaveDataStore save(prefs.Store());
    EXPECT_EQ(save.GetLevelId(), 1);
    EXPECT_EQ(save.GetGold(), 300.0);
    EXPECT_EQ(save.GetDiamonds(), 0);
    EXPECT_EQ(save.GetPoolGold(), 0.0);
    EXPECT_TRUE(save.GetSoundOn());
    EXPECT_TRUE(save.GetShakeOn());
    EXPECT_TRUE(save.GetMusicOn());
    EXPECT_EQ(save.GetPiggyDiamonds(), 0);
    EXPECT_EQ(save.GetPiggyVideoCount(), 0);
    EXPECT_FALSE(save.GetFirstTipShown());
    EXPECT_EQ(save.GetFailCount(), 0);
    EXPECT_EQ(save.GetWinCount(), 0);
    EXPECT_EQ(save.GetCareFailCount(), 0);
    EXPECT_EQ(save.GetCareWinCount(), 0);
    EXPECT_EQ(save.GetTotalVideoAds(), 0);
    EXPECT_EQ(save.GetTotalInterstitials(), 0);
    EXPECT_EQ(save.GetAttributePityCount(), 0);
    EXPECT_TRUE(save.GetAdUpgradeAllowed());
    EXPECT_EQ(save.GetMainTrialShows(), 0);
    EXPECT_EQ(save.GetBattleTrialShows(), 0);
    EXPECT_EQ(save.GetMainTrialUses(), 0);
    EXPECT_EQ(save.GetBattleTrialUses(), 0);
    EXPECT_EQ(save.GetTrialWeaponId(), 0);
    EXPECT_EQ(save.GetTrialWeaponIndex(), 0);
    EXPECT_EQ(save.GetSignInPopupCount(), 0);
    EXPECT_EQ(save.GetAirDropAdIndex(), 0);
    EXPECT_EQ(save.GetSensitivity(), 0.5f);
    EXPECT_EQ(save.GetTutorialStep(), 0.0f);
    EXPECT_FALSE(save.GetTutorialDone());
    EXPECT_EQ(save.GetSkillFree(), 1);
    EXPECT_FALSE(save.GetSignInGunClaimed());
    EXPECT_FALSE(save.GetSignInDiamondReward());
    EXPECT_FALSE(save.GetFirstContinue());
    // Ids of different lengths share the same defaults, so a gun needs no saved entry before it
    // can be read.
    for (const int gun : {1, 7, 1001}) {
        // The lock default is -1, which keeps a gun with nothing saved distinct from one saved as
        // 0, the value the restart test stores for gun 7.
        EXPECT_EQ(save.GetWeaponLock(gun), -1);
        EXPECT_EQ(save.GetScopeSensitivity(gun), 0.5f);
        for (int kind = 0; kind < 4; ++kind) EXPECT_EQ(save.GetWeaponAttrUpgrades(gun, kind), 0);
    }
    for (const int skin : {1, 2, 3}) EXPECT_FALSE(save.GetSkinBought(skin));
    // A default stored on read would become fixed in the save, and a later change of that default
    // would no longer reach the player.
    EXPECT_EQ(prefs.Raw().Count(), 0u) << "reading never writes";
}

// Each setter must land under its exact key with its stored kind: these keys are installed games' save
// format.
TEST(SaveDataStore, EverySetterWritesItsExactKeyAndSurvivesARestart) {
    // Member pointers let one loop drive every int setting. They take only a setter of exactly
    // void(int) and a const getter returning int, so settings with an id argument or another type
    // are tested one by one further down.
    struct IntRow {
        const char* key;
        void (SaveDataStore::*set)(int);
        int (SaveDataStore::*get)() const;
    };
    // Values are handed out by position, so the write loop and the read loop must both walk this
    // table in the same order. A new int setting needs only a row here: the key count at the end
    // of the test uses std::size and follows.
    const IntRow ints[] = {
        {"YouXi_Pass_ID", &SaveDataStore::SetLevelId, &SaveDataStore::GetLevelId},
        {"UserWealth_Diamond", &SaveDataStore::SetDiamonds, &SaveDataStore::GetDiamonds},
        {"GameActiveStorageDiamond", &SaveDataStore::SetPiggyDiamonds, &SaveDataStore::GetPiggyDiamonds},
        {"GameActiveStorageVideo", &SaveDataStore::SetPiggyVideoCount, &SaveDataStore::GetPiggyVideoCount},
        {"GameToFailCount", &SaveDataStore::SetFailCount, &SaveDataStore::GetFailCount},
        {"GameToWinCount", &SaveDataStore::SetWinCount, &SaveDataStore::GetWinCount},
        {"GameToCareCount", &SaveDataStore::SetCareFailCount, &SaveDataStore::GetCareFailCount},
        {"GameToCareWinCount", &SaveDataStore::SetCareWinCount, &SaveDataStore::GetCareWinCount},
        {"GameToAdsAllCount", &SaveDataStore::SetTotalVideoAds, &SaveDataStore::GetTotalVideoAds},
        {"GameToAdsAllIntCount", &SaveDataStore::SetTotalInterstitials,
         &SaveDataStore::GetTotalInterstitials},
        {"GameTalentCount", &SaveDataStore::SetAttributePityCount, &SaveDataStore::GetAttributePityCount},
        {"DisPlayTryWeaPonCount", &SaveDataStore::SetMainTrialShows, &SaveDataStore::GetMainTrialShows},
        {"DisPlayBattleTryWeaPonCount", &SaveDataStore::SetBattleTrialShows,
         &SaveDataStore::GetBattleTrialShows},
        {"AllTryWeaPonToUseCount", &SaveDataStore::SetMainTrialUses, &SaveDataStore::GetMainTrialUses},
        {"AllTryBattleWeaPonToUseCount", &SaveDataStore::SetBattleTrialUses,
         &SaveDataStore::GetBattleTrialUses},
        {"GunIdToPlay", &SaveDataStore::SetTrialWeaponId, &SaveDataStore::GetTrialWeaponId},
        {"GunIndexToPlay", &SaveDataStore::SetTrialWeaponIndex, &SaveDataStore::GetTrialWeaponIndex},
        {"UILoginShowNextCount", &SaveDataStore::SetSignInPopupCount, &SaveDataStore::GetSignInPopupCount},
        {"AdsIdToUAVCount", &SaveDataStore::SetAirDropAdIndex, &SaveDataStore::GetAirDropAdIndex},
        {"IsFreeBattlSkill", &SaveDataStore::SetSkillFree, &SaveDataStore::GetSkillFree},
    };
    struct BoolRow {
        const char* key;
        void (SaveDataStore::*set)(bool);
        bool (SaveDataStore::*get)() const;
        // What a fresh install reads. The test writes the opposite, because a setter that stored
        // nothing would go unnoticed if the written value equalled the default.
        bool def;
    };
    const BoolRow bools[] = {
        {"GameIsOpenSound", &SaveDataStore::SetSoundOn, &SaveDataStore::GetSoundOn, true},
        {"GameIsCanDoShake", &SaveDataStore::SetShakeOn, &SaveDataStore::GetShakeOn, true},
        {"GameIsOpenMusic", &SaveDataStore::SetMusicOn, &SaveDataStore::GetMusicOn, true},
        {"IsGameFirstTips", &SaveDataStore::SetFirstTipShown, &SaveDataStore::GetFirstTipShown, false},
        {"ShowAdToUpLv", &SaveDataStore::SetAdUpgradeAllowed, &SaveDataStore::GetAdUpgradeAllowed, true},
        {"IsDoneNoobGui", &SaveDataStore::SetTutorialDone, &SaveDataStore::GetTutorialDone, false},
        {"IsSignToClaimGun", &SaveDataStore::SetSignInGunClaimed, &SaveDataStore::GetSignInGunClaimed, false},
        {"IsSignToRewardDim", &SaveDataStore::SetSignInDiamondReward, &SaveDataStore::GetSignInDiamondReward,
         false},
        {"GameNoobFirst", &SaveDataStore::SetFirstContinue, &SaveDataStore::GetFirstContinue, false},
    };
    TempPrefs prefs;
    {
        // The inner scope ends this object before Reopen(), so the later reads can't come from
        // anything it held in memory.
        SaveDataStore save(prefs.Store());
        int value = 100;
        // Each row gets its own number: the first key 100, the second 101, and the last of the 20
        // rows 119. Two setters that shared or swapped a key would then leave a wrong number
        // behind.
        for (const IntRow& row : ints) (save.*row.set)(value++);
        for (const BoolRow& row : bools) (save.*row.set)(!row.def);
        save.SetGold(1234.5);
        save.SetPoolGold(77.25);
        save.SetSensitivity(0.8f);
        save.SetScopeSensitivity(7, 0.3f);
        save.SetTutorialStep(4);
        save.SetWeaponLock(7, 0);
        save.SetWeaponAttrUpgrades(1001, 2, 5);
        save.SetSkinBought(2, true);
    }
    game::PrefsStore& restarted = prefs.Reopen();
    const SaveDataStore save(restarted);
    // Starts again at 100 to match the write loop. The raw check uses the number as it stands and
    // the getter check advances it, so the two checks must stay in this order.
    int value = 100;
    for (const IntRow& row : ints) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(prefs.Raw().GetInt(row.key), value);
        EXPECT_EQ((save.*row.get)(), value++);
    }
    for (const BoolRow& row : bools) {
        SCOPED_TRACE(row.key);
        // Booleans are stored as ints. A default of true was written as false and must be a raw 0;
        // a default of false must be a raw 1.
        EXPECT_EQ(prefs.Raw().GetInt(row.key), row.def ? 0 : 1);
        EXPECT_EQ((save.*row.get)(), !row.def);
    }
    // Both gold amounts are stored as decimal text, unlike the other settings, which are ints or
    // floats. The kind is part of the save format: a number under this key reads as damage, as a
    // later test shows.
    EXPECT_EQ(prefs.Raw().GetString("UserWealth_Gold"), "1234.5");
    EXPECT_EQ(save.GetGold(), 1234.5);
    EXPECT_EQ(prefs.Raw().GetString("GetPool_UserWealth_Gold"), "77.25");
    EXPECT_EQ(save.GetPoolGold(), 77.25);
    EXPECT_EQ(prefs.Raw().GetFloat("GameCamSenti"), 0.8f);
    EXPECT_EQ(prefs.Raw().GetFloat("GameCamSniperSenti7"), 0.3f);
    EXPECT_EQ(save.GetScopeSensitivity(7), 0.3f);
    // Gun 8 was never written, so it still reads the default: setting the sensitivity of gun 7
    // touches that gun alone.
    EXPECT_EQ(save.GetScopeSensitivity(8), 0.5f);
    // The step is stored as an int although its getter returns a float: raw 4 comes back as 4.0f.
    EXPECT_EQ(prefs.Raw().GetInt("noobGui"), 4);
    EXPECT_EQ(save.GetTutorialStep(), 4.0f);
    EXPECT_EQ(prefs.Raw().GetInt("gamelockgun7"), 0);
    EXPECT_EQ(save.GetWeaponLock(7), 0);
    EXPECT_EQ(prefs.Raw().GetInt("LvUpCountGun10012"), 5) << "gun 1001, magazine kind 2: digits 1 0 0 1 2";
    EXPECT_EQ(save.GetWeaponAttrUpgrades(1001, 2), 5);
    EXPECT_EQ(prefs.Raw().GetInt("SkinToGameBuy2"), 1);
    EXPECT_TRUE(save.GetSkinBought(2));
    EXPECT_FALSE(save.GetSkinBought(3));
    // The 8 stands for the settings written outside the tables: gold, pool gold, sensitivity,
    // scope sensitivity, tutorial step, weapon lock, attribute upgrades and skin. With 20 ints and
    // 9 bools that makes 37 keys. A further setter called outside the tables must raise the 8.
    const std::size_t written = std::size(ints) + std::size(bools) + 8;
    EXPECT_EQ(prefs.Raw().Count(), written) << "no stray keys";
}

TEST(SaveDataStore, FamilyKeysAppendTheDecimalIdsWithNoSeparator) {
    // With no separator, one-digit kinds are what keeps joined keys unique: gun 100 with kind 12
    // would give the same digits, 10012, as gun 1001 with kind 2.
    EXPECT_EQ(SaveDataStore::FamilyKey(game::save_keys::kWeaponAttrUpgradesPrefix, 7, 3), "LvUpCountGun73");
    EXPECT_EQ(SaveDataStore::FamilyKey(game::save_keys::kWeaponLockPrefix, 12), "gamelockgun12");
    EXPECT_EQ(SaveDataStore::FamilyKey(game::save_keys::kSkinBoughtPrefix, 3), "SkinToGameBuy3");
    EXPECT_EQ(SaveDataStore::FamilyKey(game::save_keys::kScopeSensitivityPrefix, 9), "GameCamSniperSenti9");
}

TEST(SaveDataStore, GoldTextThatDoesNotParseReadsTheDefaultAndTheGameStarts) {
    // The whole text has to be a finite number. "12 gold" starts with one but has a tail, many
    // parsers accept "nan", and "1e999" is beyond the largest double, about 1.8e308. Taking the
    // readable part would turn "1,234.5" into 1 gold without notice.
    const char* bad[] = {"1,234.5", "", "lots", "12 gold", "nan", "1e999"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        TempPrefs prefs;
        prefs.Raw().SetString("UserWealth_Gold", text);
        prefs.Raw().SetString("GetPool_UserWealth_Gold", text);
        // Starts before the store is built, so a warning is caught whether it comes from
        // construction or from a getter.
        LogCapture log;
        const SaveDataStore save(prefs.Store());
        EXPECT_EQ(save.GetGold(), 300.0);
        EXPECT_EQ(save.GetPoolGold(), 0.0);
        EXPECT_TRUE(log.Contains(LogLevel::Warn, "UserWealth_Gold"));
    }
    // Gold stored by an older build as a number rather than text is damage too: default, logged.
    TempPrefs prefs;
    prefs.Raw().SetInt("UserWealth_Gold", 500);
    LogCapture log;
    EXPECT_EQ(SaveDataStore(prefs.Store()).GetGold(), 300.0);
    EXPECT_TRUE(log.Contains(LogLevel::Warn, "UserWealth_Gold"));
}

TEST(SaveDataStore, ACorruptSaveFileStartsTheGameOnDefaults) {
    testing_support::TempDir dir;
    // The text stops right after a key's colon, like a write cut off halfway, so the file as a
    // whole is not valid JSON.
    const auto file = dir.Write("prefs.json", "{\"format\":\"bulwark-prefs\",\"values\":{\"YouXi_Pass_ID\":");
    // Must be in place before Prefs is built on the file, or an error logged while loading would
    // be missed.
    LogCapture log;
    engine::Prefs raw(file);
    game::PrefsStore store(raw);
    const SaveDataStore save(store);
    EXPECT_EQ(save.GetLevelId(), 1);
    EXPECT_EQ(save.GetGold(), 300.0);
    // The damaged save must remain beside the original under a second name, since the game carries
    // on with defaults and may save under prefs.json again.
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".corrupt"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "prefs.json"));
}

TEST(SaveDataStore, ABooleanSavedAsTwoReadsFalse) {
    TempPrefs prefs;
    // 2 is nonzero and this setting defaults to true, so neither a plain nonzero test nor a fall
    // back to the default would give the expected false.
    prefs.Raw().SetInt("GameIsOpenSound", 2);
    EXPECT_FALSE(SaveDataStore(prefs.Store()).GetSoundOn());
}

// Saved values outside what the game allows, written to a real file and read after a restart: each reads as
// the nearest allowed value with one warning naming the key and the stored value. Values inside the range
// read unchanged and quietly.
TEST(SaveDataStore, ValuesOutsideTheirRangeReadClampedWithOneWarning) {
    struct Case {
        const char* key;
        std::function<void(engine::Prefs&)> write;
        // Returns double for every setting, so gold, ints and booleans fit in one table; true
        // becomes 1.0 and false 0.0.
        std::function<double(const SaveDataStore&)> read;
        double expected;
        const char* stored;  // as the warning quotes it; nullptr when no warning is due
    };
    // The returned closure runs long after this call has ended, so key and v must be captured by
    // value. The copied key pointer stays valid because the table passes string literals.
    const auto setInt = [](const char* key, int v) { return [=](engine::Prefs& p) { p.SetInt(key, v); }; };
    const auto setText = [](const char* key, const char* v) {
        return [=](engine::Prefs& p) { p.SetString(key, v); };
    };
    const auto gold = [](const SaveDataStore& s) { return s.GetGold(); };
    const auto pool = [](const SaveDataStore& s) { return s.GetPoolGold(); };
    const auto diamonds = [](const SaveDataStore& s) { return double(s.GetDiamonds()); };
    const auto piggy = [](const SaveDataStore& s) { return double(s.GetPiggyDiamonds()); };
    const auto level = [](const SaveDataStore& s) { return double(s.GetLevelId()); };
    const auto sound = [](const SaveDataStore& s) { return double(s.GetSoundOn()); };
    const auto tip = [](const SaveDataStore& s) { return double(s.GetFirstTipShown()); };
    // Several values sit exactly on a bound next to one beyond it. Gold "-50" and "0" both read
    // 0.0, and only the warning tells them apart, which is why the log is checked in both cases.
    const Case cases[] = {
        {"UserWealth_Gold", setText("UserWealth_Gold", "-50"), gold, 0.0, "-50"},
        {"UserWealth_Gold", setText("UserWealth_Gold", "0"), gold, 0.0, nullptr},
        {"GetPool_UserWealth_Gold", setText("GetPool_UserWealth_Gold", "-0.5"), pool, 0.0, "-0.5"},
        {"UserWealth_Diamond", setInt("UserWealth_Diamond", -3), diamonds, 0.0, "-3"},
        {"UserWealth_Diamond", setInt("UserWealth_Diamond", 0), diamonds, 0.0, nullptr},
        {"GameActiveStorageDiamond", setInt("GameActiveStorageDiamond", -7), piggy, 0.0, "-7"},
        {"YouXi_Pass_ID", setInt("YouXi_Pass_ID", 0), level, 1.0, "0"},
        {"YouXi_Pass_ID", setInt("YouXi_Pass_ID", -2147483647), level, 1.0, "-2147483647"},
        {"YouXi_Pass_ID", setInt("YouXi_Pass_ID", 1), level, 1.0, nullptr},
        {"YouXi_Pass_ID", setInt("YouXi_Pass_ID", 9999), level, 9999.0, nullptr},  // past the table: kept
        {"GameIsOpenSound", setInt("GameIsOpenSound", 2), sound, 0.0, "2"},
        {"GameIsOpenSound", setInt("GameIsOpenSound", -1), sound, 0.0, "-1"},
        {"GameIsOpenSound", setInt("GameIsOpenSound", 0), sound, 0.0, nullptr},
        {"IsGameFirstTips", setInt("IsGameFirstTips", 1), tip, 1.0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " holding " +
                     (c.stored != nullptr ? c.stored : "an allowed value"));
        TempPrefs prefs;
        c.write(prefs.Raw());
        game::PrefsStore& restarted = prefs.Reopen();
        // Created after Reopen(), so lines logged while reopening don't enter the count.
        LogCapture log;
        const SaveDataStore save(restarted);
        // The getter is called once per case; the check for exactly one warning below relies on
        // that.
        EXPECT_EQ(c.read(save), c.expected);
        if (c.stored == nullptr) {
            EXPECT_EQ(log.Count(c.key), 0);
            continue;
        }
        // A failed ASSERT leaves the test at once, so the cases after it are not run.
        ASSERT_EQ(log.Count(c.key), 1);
        // The searched text begins inside the quoted key, so it includes the closing quote, as in:
        // UserWealth_Gold" holds -50
        EXPECT_TRUE(log.Contains(LogLevel::Warn, std::string(c.key) + "\" holds " + c.stored));
    }
}

TEST(SaveDataStore, AHugeSavedNumberIsQuotedInEightyCharactersAtMost) {
    TempPrefs prefs;
    // All digits, yet far beyond what a double can hold. It therefore counts as text that does not
    // parse and reads 300, not as a large amount to be clamped.
    prefs.Raw().SetString("UserWealth_Gold", std::string(100000, '9'));
    LogCapture log;
    EXPECT_EQ(SaveDataStore(prefs.Store()).GetGold(), 300.0);
    ASSERT_EQ(log.Count("UserWealth_Gold"), 1);
    for (const auto& line : log.Lines()) {
        if (line.text.find("UserWealth_Gold") == std::string::npos) continue;
        // This and the next check together fix the cut: 80 nines followed by the ellipsis must be
        // present, and a run of 81 must not.
        EXPECT_NE(line.text.find(std::string(80, '9') + "…"), std::string::npos);
        EXPECT_EQ(line.text.find(std::string(81, '9')), std::string::npos);
        // The excerpt takes 83 bytes, 80 digits and a three-byte UTF-8 ellipsis, which leaves at
        // most 116 for the rest of the line.
        EXPECT_LT(line.text.size(), 200u);
    }
}

TEST(SaveDataStore, LogExcerptsKeepShortTextAndNeverSplitACharacter) {
    EXPECT_EQ(game::ExcerptForLog("12 gold"), "12 gold");
    // The limit counts the text without the ellipsis: 80 bytes pass unchanged, while 81 are cut to
    // 80 with the ellipsis added after them.
    EXPECT_EQ(game::ExcerptForLog(std::string(80, 'x')), std::string(80, 'x'));
    EXPECT_EQ(game::ExcerptForLog(std::string(81, 'x')), std::string(80, 'x') + "…");
    // 79 ASCII bytes and then a two-byte "é" across the 80-byte mark: the "é" goes whole.
    EXPECT_EQ(game::ExcerptForLog(std::string(79, 'x') + "é" + "tail"), std::string(79, 'x') + "…");
}

}  // namespace
