// core/data/save_data_store.h: the player's progress and settings, one getter and setter per saved value.
// The keys are the save format of installed games; each is bound to one fixed type and default.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/data/prefs_store.h"

namespace game {

// The saved keys. A "Prefix" key is followed directly by the decimal id (or ids), no separator.
namespace save_keys {
inline constexpr std::string_view kLevelId = "YouXi_Pass_ID";
inline constexpr std::string_view kGold = "UserWealth_Gold";
inline constexpr std::string_view kDiamonds = "UserWealth_Diamond";
inline constexpr std::string_view kPoolGold = "GetPool_UserWealth_Gold";
inline constexpr std::string_view kSoundOn = "GameIsOpenSound";
inline constexpr std::string_view kShakeOn = "GameIsCanDoShake";
inline constexpr std::string_view kMusicOn = "GameIsOpenMusic";
inline constexpr std::string_view kPiggyDiamonds = "GameActiveStorageDiamond";
inline constexpr std::string_view kPiggyVideoCount = "GameActiveStorageVideo";
inline constexpr std::string_view kFirstTipShown = "IsGameFirstTips";
inline constexpr std::string_view kFailCount = "GameToFailCount";
inline constexpr std::string_view kWinCount = "GameToWinCount";
inline constexpr std::string_view kCareFailCount = "GameToCareCount";
inline constexpr std::string_view kCareWinCount = "GameToCareWinCount";
inline constexpr std::string_view kTotalVideoAds = "GameToAdsAllCount";
inline constexpr std::string_view kTotalInterstitials = "GameToAdsAllIntCount";
inline constexpr std::string_view kAttributePityCount = "GameTalentCount";
inline constexpr std::string_view kAdUpgradeAllowed = "ShowAdToUpLv";
inline constexpr std::string_view kMainTrialShows = "DisPlayTryWeaPonCount";
inline constexpr std::string_view kBattleTrialShows = "DisPlayBattleTryWeaPonCount";
inline constexpr std::string_view kMainTrialUses = "AllTryWeaPonToUseCount";
inline constexpr std::string_view kBattleTrialUses = "AllTryBattleWeaPonToUseCount";
inline constexpr std::string_view kTrialWeaponId = "GunIdToPlay";
inline constexpr std::string_view kTrialWeaponIndex = "GunIndexToPlay";
inline constexpr std::string_view kSignInPopupCount = "UILoginShowNextCount";
inline constexpr std::string_view kAirDropAdIndex = "AdsIdToUAVCount";
inline constexpr std::string_view kWeaponLockPrefix = "gamelockgun";
inline constexpr std::string_view kWeaponAttrUpgradesPrefix = "LvUpCountGun";
inline constexpr std::string_view kSensitivity = "GameCamSenti";
inline constexpr std::string_view kScopeSensitivityPrefix = "GameCamSniperSenti";
inline constexpr std::string_view kTutorialStep = "noobGui";
inline constexpr std::string_view kTutorialDone = "IsDoneNoobGui";
inline constexpr std::string_view kSkillFree = "IsFreeBattlSkill";
inline constexpr std::string_view kSignInGunClaimed = "IsSignToClaimGun";
inline constexpr std::string_view kSignInDiamondReward = "IsSignToRewardDim";
inline constexpr std::string_view kFirstContinue = "GameNoobFirst";
inline constexpr std::string_view kSkinBoughtPrefix = "SkinToGameBuy";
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

    // "YouXi_Pass_ID" (int, default 1): highest level reached (the next level to play).
    [[nodiscard]] int GetLevelId() const;
    void SetLevelId(int value);
    // "UserWealth_Gold" (double, default 300.0): the player's gold, saved as text.
    [[nodiscard]] double GetGold() const;
    void SetGold(double value);
    // "UserWealth_Diamond" (int, default 0): the player's diamonds.
    [[nodiscard]] int GetDiamonds() const;
    void SetDiamonds(int value);
    // "GetPool_UserWealth_Gold" (double, default 0.0): gold of an online gold pool (saved as text; nothing
    // uses it yet).
    [[nodiscard]] double GetPoolGold() const;
    void SetPoolGold(double value);
    // "GameIsOpenSound" (bool, default true): sound effects switch.
    [[nodiscard]] bool GetSoundOn() const;
    void SetSoundOn(bool value);
    // "GameIsCanDoShake" (bool, default true): vibration switch.
    [[nodiscard]] bool GetShakeOn() const;
    void SetShakeOn(bool value);
    // "GameIsOpenMusic" (bool, default true): music switch.
    [[nodiscard]] bool GetMusicOn() const;
    void SetMusicOn(bool value);
    // "GameActiveStorageDiamond" (int, default 0): diamonds in the piggy bank.
    [[nodiscard]] int GetPiggyDiamonds() const;
    void SetPiggyDiamonds(int value);
    // "GameActiveStorageVideo" (int, default 0): piggy-bank videos watched.
    [[nodiscard]] int GetPiggyVideoCount() const;
    void SetPiggyVideoCount(int value);
    // "IsGameFirstTips" (bool, default false): piggy-bank first tip shown.
    [[nodiscard]] bool GetFirstTipShown() const;
    void SetFirstTipShown(bool value);
    // "GameToFailCount" (int, default 0): consecutive lost battles.
    [[nodiscard]] int GetFailCount() const;
    void SetFailCount(int value);
    // "GameToWinCount" (int, default 0): consecutive won battles.
    [[nodiscard]] int GetWinCount() const;
    void SetWinCount(int value);
    // "GameToCareCount" (int, default 0): fail streak kept for ad pacing.
    [[nodiscard]] int GetCareFailCount() const;
    void SetCareFailCount(int value);
    // "GameToCareWinCount" (int, default 0): win streak kept for ad pacing.
    [[nodiscard]] int GetCareWinCount() const;
    void SetCareWinCount(int value);
    // "GameToAdsAllCount" (int, default 0): rewarded videos watched, all time.
    [[nodiscard]] int GetTotalVideoAds() const;
    void SetTotalVideoAds(int value);
    // "GameToAdsAllIntCount" (int, default 0): interstitials shown, all time.
    [[nodiscard]] int GetTotalInterstitials() const;
    void SetTotalInterstitials(int value);
    // "GameTalentCount" (int, default 0): pity counter of the attribute upgrade roll.
    [[nodiscard]] int GetAttributePityCount() const;
    void SetAttributePityCount(int value);
    // "ShowAdToUpLv" (bool, default true): an attribute upgrade by video is offered.
    [[nodiscard]] bool GetAdUpgradeAllowed() const;
    void SetAdUpgradeAllowed(bool value);
    // "DisPlayTryWeaPonCount" (int, default 0): trial-weapon offers shown on the main screen.
    [[nodiscard]] int GetMainTrialShows() const;
    void SetMainTrialShows(int value);
    // "DisPlayBattleTryWeaPonCount" (int, default 0): trial-weapon offers shown before a battle.
    [[nodiscard]] int GetBattleTrialShows() const;
    void SetBattleTrialShows(int value);
    // "AllTryWeaPonToUseCount" (int, default 0): main-screen trials taken.
    [[nodiscard]] int GetMainTrialUses() const;
    void SetMainTrialUses(int value);
    // "AllTryBattleWeaPonToUseCount" (int, default 0): battle trials taken.
    [[nodiscard]] int GetBattleTrialUses() const;
    void SetBattleTrialUses(int value);
    // "GunIdToPlay" (int, default 0): gun id of the current trial weapon.
    [[nodiscard]] int GetTrialWeaponId() const;
    void SetTrialWeaponId(int value);
    // "GunIndexToPlay" (int, default 0): position in the trial-weapon list.
    [[nodiscard]] int GetTrialWeaponIndex() const;
    void SetTrialWeaponIndex(int value);
    // "UILoginShowNextCount" (int, default 0): countdown until the sign-in pop-up shows again.
    [[nodiscard]] int GetSignInPopupCount() const;
    void SetSignInPopupCount(int value);
    // "AdsIdToUAVCount" (int, default 0): rotation index of the air-drop ads.
    [[nodiscard]] int GetAirDropAdIndex() const;
    void SetAirDropAdIndex(int value);
    // "gamelockgun" + gunId (int, default -1): saved lock state of a gun; -1 = none saved, the gun table's
    // initial state applies.
    [[nodiscard]] int GetWeaponLock(int gunId) const;
    void SetWeaponLock(int gunId, int value);
    // "LvUpCountGun" + gunId + attributeKind (int, default 0): upgrades bought for one attribute (kind 0..3)
    // of one gun.
    [[nodiscard]] int GetWeaponAttrUpgrades(int gunId, int attributeKind) const;
    void SetWeaponAttrUpgrades(int gunId, int attributeKind, int value);
    // "GameCamSenti" (float, default 0.5): aiming sensitivity.
    [[nodiscard]] float GetSensitivity() const;
    void SetSensitivity(float value);
    // "GameCamSniperSenti" + gunId (float, default 0.5): scope sensitivity of one sniper gun.
    [[nodiscard]] float GetScopeSensitivity(int gunId) const;
    void SetScopeSensitivity(int gunId, float value);
    // "noobGui" (int, default 0): tutorial step; stored as an int, handed over as a float.
    [[nodiscard]] float GetTutorialStep() const;
    void SetTutorialStep(int value);
    // "IsDoneNoobGui" (bool, default false): tutorial finished.
    [[nodiscard]] bool GetTutorialDone() const;
    void SetTutorialDone(bool value);
    // "IsFreeBattlSkill" (int, default 1): battle-start skill still free (1) or not (0); an int, not a
    // boolean.
    [[nodiscard]] int GetSkillFree() const;
    void SetSkillFree(int value);
    // "IsSignToClaimGun" (bool, default false): the sign-in gun was claimed.
    [[nodiscard]] bool GetSignInGunClaimed() const;
    void SetSignInGunClaimed(bool value);
    // "IsSignToRewardDim" (bool, default false): sign-in diamond reward flag.
    [[nodiscard]] bool GetSignInDiamondReward() const;
    void SetSignInDiamondReward(bool value);
    // "GameNoobFirst" (bool, default false): first-continue tutorial done.
    [[nodiscard]] bool GetFirstContinue() const;
    void SetFirstContinue(bool value);
    // "SkinToGameBuy" + skinId (bool, default false): a skin was bought.
    [[nodiscard]] bool GetSkinBought(int skinId) const;
    void SetSkinBought(int skinId, bool value);

    // The key of a family: the prefix followed by the decimal ids ("LvUpCountGun", 7, 3 -> "LvUpCountGun73").
    [[nodiscard]] static std::string FamilyKey(std::string_view prefix, int id);
    [[nodiscard]] static std::string FamilyKey(std::string_view prefix, int id, int secondId);

private:
    [[nodiscard]] IPrefsStore& Prefs() const { return *prefs_; }

    std::unique_ptr<IPrefsStore> owned_;  // only when made over the process's preferences
    IPrefsStore* prefs_;
};

}  // namespace game
