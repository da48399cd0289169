// core/data/save_data_store.h: the player's progress and settings, one row per saved value.
// The keys are the save format of installed games; each row binds a key to one fixed type and default, and
// the getters and setters below read and write through the rows.
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "core/data/prefs_store.h"

namespace game {

// A saved value: its key, its type T and the value read when nothing readable is stored. An int, a float or a
// switch (bool, stored as int 1 or 0) is kept in its own kind; a double is kept as text, and a text row
// (std::string_view) as it stands. A stored value below `min` reads as `min`, with one warning naming the key
// and the value.
template <class T>
struct SavedValue {
    std::string_view key;
    T fallback{};
    T min = std::numeric_limits<T>::lowest();

    constexpr operator std::string_view() const { return key; }  // a row stands where its key is expected
};

// A family of saved values: the prefix followed directly by the decimal id, or ids (see FamilyKey).
template <class T>
struct SavedFamily {
    std::string_view prefix;
    T fallback{};

    constexpr operator std::string_view() const {
        return prefix;
    }  // a row stands where its prefix is expected
};

// The saved values.
namespace save_keys {
// Balances never read below zero and the reached level never below one.
inline constexpr SavedValue<int> kLevelId{"YouXi_Pass_ID", 1, 1};  // highest level reached (next to play)
inline constexpr SavedValue<double> kGold{"UserWealth_Gold", 300.0, 0.0};
inline constexpr SavedValue<int> kDiamonds{"UserWealth_Diamond", 0, 0};
inline constexpr SavedValue<double> kPoolGold{"GetPool_UserWealth_Gold", 0.0, 0.0};  // online gold pool
inline constexpr SavedValue<int> kPiggyDiamonds{"GameActiveStorageDiamond", 0, 0};   // in the piggy bank
// Switches.
inline constexpr SavedValue<bool> kSoundOn{"GameIsOpenSound", true};
inline constexpr SavedValue<bool> kShakeOn{"GameIsCanDoShake", true};  // vibration
inline constexpr SavedValue<bool> kMusicOn{"GameIsOpenMusic", true};
inline constexpr SavedValue<bool> kFirstTipShown{"IsGameFirstTips", false};  // piggy-bank first tip
inline constexpr SavedValue<bool> kAdUpgradeAllowed{"ShowAdToUpLv", true};   // attribute upgrade by video
inline constexpr SavedValue<bool> kTutorialDone{"IsDoneNoobGui", false};
inline constexpr SavedValue<bool> kSignInGunClaimed{"IsSignToClaimGun", false};
inline constexpr SavedValue<bool> kSignInDiamondReward{"IsSignToRewardDim", false};
inline constexpr SavedValue<bool> kFirstContinue{"GameNoobFirst", false};  // first-continue tutorial done
// Battle-start skill still free (1) or not (0): an int, not a switch, so any stored number reads back.
inline constexpr SavedValue<int> kSkillFree{"IsFreeBattlSkill", 1};
// Counters.
inline constexpr SavedValue<int> kPiggyVideoCount{"GameActiveStorageVideo", 0};   // piggy-bank videos watched
inline constexpr SavedValue<int> kFailCount{"GameToFailCount", 0};                // consecutive lost battles
inline constexpr SavedValue<int> kWinCount{"GameToWinCount", 0};                  // consecutive won battles
inline constexpr SavedValue<int> kCareFailCount{"GameToCareCount", 0};            // fail streak for ad pacing
inline constexpr SavedValue<int> kCareWinCount{"GameToCareWinCount", 0};          // win streak for ad pacing
inline constexpr SavedValue<int> kTotalVideoAds{"GameToAdsAllCount", 0};          // rewarded videos, all time
inline constexpr SavedValue<int> kTotalInterstitials{"GameToAdsAllIntCount", 0};  // interstitials, all time
inline constexpr SavedValue<int> kAttributePityCount{"GameTalentCount", 0};    // pity of the attribute roll
inline constexpr SavedValue<int> kMainTrialShows{"DisPlayTryWeaPonCount", 0};  // trial offers, main screen
inline constexpr SavedValue<int> kBattleTrialShows{"DisPlayBattleTryWeaPonCount", 0};  // before a battle
inline constexpr SavedValue<int> kMainTrialUses{"AllTryWeaPonToUseCount", 0};          // main-screen trials
inline constexpr SavedValue<int> kBattleTrialUses{"AllTryBattleWeaPonToUseCount", 0};  // battle trials
inline constexpr SavedValue<int> kTrialWeaponId{"GunIdToPlay", 0};        // gun id of the current trial
inline constexpr SavedValue<int> kTrialWeaponIndex{"GunIndexToPlay", 0};  // position in the trial list
inline constexpr SavedValue<int> kSignInPopupCount{"UILoginShowNextCount",
                                                   0};                   // until the pop-up shows again
inline constexpr SavedValue<int> kAirDropAdIndex{"AdsIdToUAVCount", 0};  // rotation of air-drop ads
inline constexpr SavedValue<int> kTutorialStep{"noobGui", 0};            // handed over as a float
// Daily features: stamina, the sign-in calendar and the daily missions.
inline constexpr SavedValue<int> kStamina{"GameValueOfSteng", 40, 0};
inline constexpr SavedValue<int> kSignInDays{"dayCountToSignin", 0, 0};  // days claimed in the running week
// Seconds of the last sign-in claim, 0 = never; text that is not a finite number reads as 0.
inline constexpr SavedValue<double> kSignInTime{"theTimeOfGameSign", 0.0};
inline constexpr SavedValue<std::string_view> kDailyMissions{"usual_OnDuties", ""};  // the mission records
// Settings.
inline constexpr SavedValue<float> kSensitivity{"GameCamSenti", 0.5f};  // aiming sensitivity
// Rewards and shops. Gold amounts are 64-bit decimal text; the list texts are parsed with checks by their
// services.
inline constexpr SavedValue<int> kPoolRounds{"RoundToGameActivePool", 0, 0};            // gold-pool rounds
inline constexpr SavedValue<std::string_view> kPoolGoldText{"GameGoldNowPool", "0"};    // gold-pool gold
inline constexpr SavedValue<std::string_view> kOnlineBoxes{"GameBoxOnlineActive", ""};  // the held box
inline constexpr SavedValue<int> kFreeDiamondVideos{"displayToAmountWithAds", 0, 0};    // videos today
inline constexpr SavedValue<std::string_view> kShopSlots{"IndexOfDimToReward", ""};     // diamond slots
inline constexpr SavedValue<std::string_view> kShopGold{"IndexOfGoldToReward", ""};     // gold rewards
// Store transactions already granted, joined by ",", so a purchase pays once across a crash.
inline constexpr SavedValue<std::string_view> kGrantedPurchases{"StoreGrantedPurchases", ""};
// Families, by gun or skin id.
// Lock state of a gun; -1 = none saved, the gun table's initial state applies.
inline constexpr SavedFamily<int> kWeaponLockPrefix{"gamelockgun", -1};
// Upgrades bought for one attribute (kind 0..3) of one gun: gun id, then kind.
inline constexpr SavedFamily<int> kWeaponAttrUpgradesPrefix{"LvUpCountGun", 0};
inline constexpr SavedFamily<float> kScopeSensitivityPrefix{"GameCamSniperSenti", 0.5f};  // of a sniper gun
inline constexpr SavedFamily<bool> kSkinBoughtPrefix{"SkinToGameBuy", false};
}  // namespace save_keys

// The game uses Instance(); tests build their own over a store on a temp file.
class SaveDataStore {
public:
    // Over a PrefsStore of the process's preferences.
    SaveDataStore();
    explicit SaveDataStore(IPrefsStore& prefs) : prefs_(&prefs) {}
    SaveDataStore(const SaveDataStore&) = delete;
    SaveDataStore& operator=(const SaveDataStore&) = delete;

    static SaveDataStore& Instance();

    // Any row, by its type.
    [[nodiscard]] int Get(const SavedValue<int>& row) const;
    [[nodiscard]] bool Get(const SavedValue<bool>& row) const;
    [[nodiscard]] float Get(const SavedValue<float>& row) const;
    [[nodiscard]] double Get(const SavedValue<double>& row) const;
    void Set(const SavedValue<int>& row, int value);
    void Set(const SavedValue<bool>& row, bool value);
    void Set(const SavedValue<float>& row, float value);
    void Set(const SavedValue<double>& row, double value);  // a value that is not finite is refused
    [[nodiscard]] std::string Get(const SavedValue<std::string_view>& row) const;
    void Set(const SavedValue<std::string_view>& row, std::string_view value);

    // The named values; what each holds is noted at its row in save_keys.
    [[nodiscard]] int GetLevelId() const { return Get(save_keys::kLevelId); }
    void SetLevelId(int value) { Set(save_keys::kLevelId, value); }
    [[nodiscard]] double GetGold() const { return Get(save_keys::kGold); }
    void SetGold(double value) { Set(save_keys::kGold, value); }
    [[nodiscard]] int GetDiamonds() const { return Get(save_keys::kDiamonds); }
    void SetDiamonds(int value) { Set(save_keys::kDiamonds, value); }
    [[nodiscard]] double GetPoolGold() const { return Get(save_keys::kPoolGold); }
    void SetPoolGold(double value) { Set(save_keys::kPoolGold, value); }
    [[nodiscard]] bool GetSoundOn() const { return Get(save_keys::kSoundOn); }
    void SetSoundOn(bool value) { Set(save_keys::kSoundOn, value); }
    [[nodiscard]] bool GetShakeOn() const { return Get(save_keys::kShakeOn); }
    void SetShakeOn(bool value) { Set(save_keys::kShakeOn, value); }
    [[nodiscard]] bool GetMusicOn() const { return Get(save_keys::kMusicOn); }
    void SetMusicOn(bool value) { Set(save_keys::kMusicOn, value); }
    [[nodiscard]] int GetPiggyDiamonds() const { return Get(save_keys::kPiggyDiamonds); }
    void SetPiggyDiamonds(int value) { Set(save_keys::kPiggyDiamonds, value); }
    [[nodiscard]] int GetPiggyVideoCount() const { return Get(save_keys::kPiggyVideoCount); }
    void SetPiggyVideoCount(int value) { Set(save_keys::kPiggyVideoCount, value); }
    [[nodiscard]] bool GetFirstTipShown() const { return Get(save_keys::kFirstTipShown); }
    void SetFirstTipShown(bool value) { Set(save_keys::kFirstTipShown, value); }
    [[nodiscard]] int GetFailCount() const { return Get(save_keys::kFailCount); }
    void SetFailCount(int value) { Set(save_keys::kFailCount, value); }
    [[nodiscard]] int GetWinCount() const { return Get(save_keys::kWinCount); }
    void SetWinCount(int value) { Set(save_keys::kWinCount, value); }
    [[nodiscard]] int GetCareFailCount() const { return Get(save_keys::kCareFailCount); }
    void SetCareFailCount(int value) { Set(save_keys::kCareFailCount, value); }
    [[nodiscard]] int GetCareWinCount() const { return Get(save_keys::kCareWinCount); }
    void SetCareWinCount(int value) { Set(save_keys::kCareWinCount, value); }
    [[nodiscard]] int GetTotalVideoAds() const { return Get(save_keys::kTotalVideoAds); }
    void SetTotalVideoAds(int value) { Set(save_keys::kTotalVideoAds, value); }
    [[nodiscard]] int GetTotalInterstitials() const { return Get(save_keys::kTotalInterstitials); }
    void SetTotalInterstitials(int value) { Set(save_keys::kTotalInterstitials, value); }
    [[nodiscard]] int GetAttributePityCount() const { return Get(save_keys::kAttributePityCount); }
    void SetAttributePityCount(int value) { Set(save_keys::kAttributePityCount, value); }
    [[nodiscard]] bool GetAdUpgradeAllowed() const { return Get(save_keys::kAdUpgradeAllowed); }
    void SetAdUpgradeAllowed(bool value) { Set(save_keys::kAdUpgradeAllowed, value); }
    [[nodiscard]] int GetMainTrialShows() const { return Get(save_keys::kMainTrialShows); }
    void SetMainTrialShows(int value) { Set(save_keys::kMainTrialShows, value); }
    [[nodiscard]] int GetBattleTrialShows() const { return Get(save_keys::kBattleTrialShows); }
    void SetBattleTrialShows(int value) { Set(save_keys::kBattleTrialShows, value); }
    [[nodiscard]] int GetMainTrialUses() const { return Get(save_keys::kMainTrialUses); }
    void SetMainTrialUses(int value) { Set(save_keys::kMainTrialUses, value); }
    [[nodiscard]] int GetBattleTrialUses() const { return Get(save_keys::kBattleTrialUses); }
    void SetBattleTrialUses(int value) { Set(save_keys::kBattleTrialUses, value); }
    [[nodiscard]] int GetTrialWeaponId() const { return Get(save_keys::kTrialWeaponId); }
    void SetTrialWeaponId(int value) { Set(save_keys::kTrialWeaponId, value); }
    [[nodiscard]] int GetTrialWeaponIndex() const { return Get(save_keys::kTrialWeaponIndex); }
    void SetTrialWeaponIndex(int value) { Set(save_keys::kTrialWeaponIndex, value); }
    [[nodiscard]] int GetSignInPopupCount() const { return Get(save_keys::kSignInPopupCount); }
    void SetSignInPopupCount(int value) { Set(save_keys::kSignInPopupCount, value); }
    [[nodiscard]] int GetAirDropAdIndex() const { return Get(save_keys::kAirDropAdIndex); }
    void SetAirDropAdIndex(int value) { Set(save_keys::kAirDropAdIndex, value); }
    [[nodiscard]] int GetWeaponLock(int gunId) const;
    void SetWeaponLock(int gunId, int value);
    [[nodiscard]] int GetWeaponAttrUpgrades(int gunId, int attributeKind) const;
    void SetWeaponAttrUpgrades(int gunId, int attributeKind, int value);
    [[nodiscard]] float GetSensitivity() const { return Get(save_keys::kSensitivity); }
    void SetSensitivity(float value) { Set(save_keys::kSensitivity, value); }
    [[nodiscard]] float GetScopeSensitivity(int gunId) const;
    void SetScopeSensitivity(int gunId, float value);
    [[nodiscard]] float GetTutorialStep() const { return static_cast<float>(Get(save_keys::kTutorialStep)); }
    void SetTutorialStep(int value) { Set(save_keys::kTutorialStep, value); }
    [[nodiscard]] bool GetTutorialDone() const { return Get(save_keys::kTutorialDone); }
    void SetTutorialDone(bool value) { Set(save_keys::kTutorialDone, value); }
    [[nodiscard]] int GetSkillFree() const { return Get(save_keys::kSkillFree); }
    void SetSkillFree(int value) { Set(save_keys::kSkillFree, value); }
    [[nodiscard]] bool GetSignInGunClaimed() const { return Get(save_keys::kSignInGunClaimed); }
    void SetSignInGunClaimed(bool value) { Set(save_keys::kSignInGunClaimed, value); }
    [[nodiscard]] bool GetSignInDiamondReward() const { return Get(save_keys::kSignInDiamondReward); }
    void SetSignInDiamondReward(bool value) { Set(save_keys::kSignInDiamondReward, value); }
    [[nodiscard]] bool GetFirstContinue() const { return Get(save_keys::kFirstContinue); }
    void SetFirstContinue(bool value) { Set(save_keys::kFirstContinue, value); }
    [[nodiscard]] bool GetSkinBought(int skinId) const;
    void SetSkinBought(int skinId, bool value);

    // The key of a family: the prefix followed by the decimal ids ("LvUpCountGun", 7, 3 -> "LvUpCountGun73").
    // With two ids the second must be one digit (0..9): the last character is then always the second id, so
    // no two pairs share a key ((1, 23) and (12, 3) would both give "123"). Debug builds assert it.
    [[nodiscard]] static std::string FamilyKey(std::string_view prefix, int id);
    [[nodiscard]] static std::string FamilyKey(std::string_view prefix, int id, int secondId);

private:
    [[nodiscard]] IPrefsStore& Prefs() const { return *prefs_; }

    std::unique_ptr<IPrefsStore> owned_;  // only when made over the process's preferences
    IPrefsStore* prefs_;
};

}  // namespace game
