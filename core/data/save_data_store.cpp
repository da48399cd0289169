#include "core/data/save_data_store.h"

namespace game {

SaveDataStore::SaveDataStore() : owned_(std::make_unique<PrefsStore>()), prefs_(owned_.get()) {}

SaveDataStore& SaveDataStore::Instance() {
    static SaveDataStore instance;
    return instance;
}

std::string SaveDataStore::FamilyKey(std::string_view prefix, int id) {
    return std::string(prefix) + std::to_string(id);
}

std::string SaveDataStore::FamilyKey(std::string_view prefix, int id, int secondId) {
    return std::string(prefix) + std::to_string(id) + std::to_string(secondId);
}

int SaveDataStore::GetLevelId() const {
    return Prefs().GetInt(save_keys::kLevelId, 1);
}
void SaveDataStore::SetLevelId(int value) {
    Prefs().SetInt(save_keys::kLevelId, value);
}
double SaveDataStore::GetGold() const {
    return GetDoubleText(Prefs(), save_keys::kGold, 300.0);
}
void SaveDataStore::SetGold(double value) {
    SetDoubleText(Prefs(), save_keys::kGold, value);
}
int SaveDataStore::GetDiamonds() const {
    return Prefs().GetInt(save_keys::kDiamonds, 0);
}
void SaveDataStore::SetDiamonds(int value) {
    Prefs().SetInt(save_keys::kDiamonds, value);
}
double SaveDataStore::GetPoolGold() const {
    return GetDoubleText(Prefs(), save_keys::kPoolGold, 0.0);
}
void SaveDataStore::SetPoolGold(double value) {
    SetDoubleText(Prefs(), save_keys::kPoolGold, value);
}
bool SaveDataStore::GetSoundOn() const {
    return Prefs().GetBool(save_keys::kSoundOn, true);
}
void SaveDataStore::SetSoundOn(bool value) {
    Prefs().SetBool(save_keys::kSoundOn, value);
}
bool SaveDataStore::GetShakeOn() const {
    return Prefs().GetBool(save_keys::kShakeOn, true);
}
void SaveDataStore::SetShakeOn(bool value) {
    Prefs().SetBool(save_keys::kShakeOn, value);
}
bool SaveDataStore::GetMusicOn() const {
    return Prefs().GetBool(save_keys::kMusicOn, true);
}
void SaveDataStore::SetMusicOn(bool value) {
    Prefs().SetBool(save_keys::kMusicOn, value);
}
int SaveDataStore::GetPiggyDiamonds() const {
    return Prefs().GetInt(save_keys::kPiggyDiamonds, 0);
}
void SaveDataStore::SetPiggyDiamonds(int value) {
    Prefs().SetInt(save_keys::kPiggyDiamonds, value);
}
int SaveDataStore::GetPiggyVideoCount() const {
    return Prefs().GetInt(save_keys::kPiggyVideoCount, 0);
}
void SaveDataStore::SetPiggyVideoCount(int value) {
    Prefs().SetInt(save_keys::kPiggyVideoCount, value);
}
bool SaveDataStore::GetFirstTipShown() const {
    return Prefs().GetBool(save_keys::kFirstTipShown, false);
}
void SaveDataStore::SetFirstTipShown(bool value) {
    Prefs().SetBool(save_keys::kFirstTipShown, value);
}
int SaveDataStore::GetFailCount() const {
    return Prefs().GetInt(save_keys::kFailCount, 0);
}
void SaveDataStore::SetFailCount(int value) {
    Prefs().SetInt(save_keys::kFailCount, value);
}
int SaveDataStore::GetWinCount() const {
    return Prefs().GetInt(save_keys::kWinCount, 0);
}
void SaveDataStore::SetWinCount(int value) {
    Prefs().SetInt(save_keys::kWinCount, value);
}
int SaveDataStore::GetCareFailCount() const {
    return Prefs().GetInt(save_keys::kCareFailCount, 0);
}
void SaveDataStore::SetCareFailCount(int value) {
    Prefs().SetInt(save_keys::kCareFailCount, value);
}
int SaveDataStore::GetCareWinCount() const {
    return Prefs().GetInt(save_keys::kCareWinCount, 0);
}
void SaveDataStore::SetCareWinCount(int value) {
    Prefs().SetInt(save_keys::kCareWinCount, value);
}
int SaveDataStore::GetTotalVideoAds() const {
    return Prefs().GetInt(save_keys::kTotalVideoAds, 0);
}
void SaveDataStore::SetTotalVideoAds(int value) {
    Prefs().SetInt(save_keys::kTotalVideoAds, value);
}
int SaveDataStore::GetTotalInterstitials() const {
    return Prefs().GetInt(save_keys::kTotalInterstitials, 0);
}
void SaveDataStore::SetTotalInterstitials(int value) {
    Prefs().SetInt(save_keys::kTotalInterstitials, value);
}
int SaveDataStore::GetAttributePityCount() const {
    return Prefs().GetInt(save_keys::kAttributePityCount, 0);
}
void SaveDataStore::SetAttributePityCount(int value) {
    Prefs().SetInt(save_keys::kAttributePityCount, value);
}
bool SaveDataStore::GetAdUpgradeAllowed() const {
    return Prefs().GetBool(save_keys::kAdUpgradeAllowed, true);
}
void SaveDataStore::SetAdUpgradeAllowed(bool value) {
    Prefs().SetBool(save_keys::kAdUpgradeAllowed, value);
}
int SaveDataStore::GetMainTrialShows() const {
    return Prefs().GetInt(save_keys::kMainTrialShows, 0);
}
void SaveDataStore::SetMainTrialShows(int value) {
    Prefs().SetInt(save_keys::kMainTrialShows, value);
}
int SaveDataStore::GetBattleTrialShows() const {
    return Prefs().GetInt(save_keys::kBattleTrialShows, 0);
}
void SaveDataStore::SetBattleTrialShows(int value) {
    Prefs().SetInt(save_keys::kBattleTrialShows, value);
}
int SaveDataStore::GetMainTrialUses() const {
    return Prefs().GetInt(save_keys::kMainTrialUses, 0);
}
void SaveDataStore::SetMainTrialUses(int value) {
    Prefs().SetInt(save_keys::kMainTrialUses, value);
}
int SaveDataStore::GetBattleTrialUses() const {
    return Prefs().GetInt(save_keys::kBattleTrialUses, 0);
}
void SaveDataStore::SetBattleTrialUses(int value) {
    Prefs().SetInt(save_keys::kBattleTrialUses, value);
}
int SaveDataStore::GetTrialWeaponId() const {
    return Prefs().GetInt(save_keys::kTrialWeaponId, 0);
}
void SaveDataStore::SetTrialWeaponId(int value) {
    Prefs().SetInt(save_keys::kTrialWeaponId, value);
}
int SaveDataStore::GetTrialWeaponIndex() const {
    return Prefs().GetInt(save_keys::kTrialWeaponIndex, 0);
}
void SaveDataStore::SetTrialWeaponIndex(int value) {
    Prefs().SetInt(save_keys::kTrialWeaponIndex, value);
}
int SaveDataStore::GetSignInPopupCount() const {
    return Prefs().GetInt(save_keys::kSignInPopupCount, 0);
}
void SaveDataStore::SetSignInPopupCount(int value) {
    Prefs().SetInt(save_keys::kSignInPopupCount, value);
}
int SaveDataStore::GetAirDropAdIndex() const {
    return Prefs().GetInt(save_keys::kAirDropAdIndex, 0);
}
void SaveDataStore::SetAirDropAdIndex(int value) {
    Prefs().SetInt(save_keys::kAirDropAdIndex, value);
}
int SaveDataStore::GetWeaponLock(int gunId) const {
    return Prefs().GetInt(FamilyKey(save_keys::kWeaponLockPrefix, gunId), -1);
}
void SaveDataStore::SetWeaponLock(int gunId, int value) {
    Prefs().SetInt(FamilyKey(save_keys::kWeaponLockPrefix, gunId), value);
}
int SaveDataStore::GetWeaponAttrUpgrades(int gunId, int attributeKind) const {
    return Prefs().GetInt(FamilyKey(save_keys::kWeaponAttrUpgradesPrefix, gunId, attributeKind), 0);
}
void SaveDataStore::SetWeaponAttrUpgrades(int gunId, int attributeKind, int value) {
    Prefs().SetInt(FamilyKey(save_keys::kWeaponAttrUpgradesPrefix, gunId, attributeKind), value);
}
float SaveDataStore::GetSensitivity() const {
    return Prefs().GetFloat(save_keys::kSensitivity, 0.5f);
}
void SaveDataStore::SetSensitivity(float value) {
    Prefs().SetFloat(save_keys::kSensitivity, value);
}
float SaveDataStore::GetScopeSensitivity(int gunId) const {
    return Prefs().GetFloat(FamilyKey(save_keys::kScopeSensitivityPrefix, gunId), 0.5f);
}
void SaveDataStore::SetScopeSensitivity(int gunId, float value) {
    Prefs().SetFloat(FamilyKey(save_keys::kScopeSensitivityPrefix, gunId), value);
}
float SaveDataStore::GetTutorialStep() const {
    return static_cast<float>(Prefs().GetInt(save_keys::kTutorialStep, 0));
}
void SaveDataStore::SetTutorialStep(int value) {
    Prefs().SetInt(save_keys::kTutorialStep, value);
}
bool SaveDataStore::GetTutorialDone() const {
    return Prefs().GetBool(save_keys::kTutorialDone, false);
}
void SaveDataStore::SetTutorialDone(bool value) {
    Prefs().SetBool(save_keys::kTutorialDone, value);
}
int SaveDataStore::GetSkillFree() const {
    return Prefs().GetInt(save_keys::kSkillFree, 1);
}
void SaveDataStore::SetSkillFree(int value) {
    Prefs().SetInt(save_keys::kSkillFree, value);
}
bool SaveDataStore::GetSignInGunClaimed() const {
    return Prefs().GetBool(save_keys::kSignInGunClaimed, false);
}
void SaveDataStore::SetSignInGunClaimed(bool value) {
    Prefs().SetBool(save_keys::kSignInGunClaimed, value);
}
bool SaveDataStore::GetSignInDiamondReward() const {
    return Prefs().GetBool(save_keys::kSignInDiamondReward, false);
}
void SaveDataStore::SetSignInDiamondReward(bool value) {
    Prefs().SetBool(save_keys::kSignInDiamondReward, value);
}
bool SaveDataStore::GetFirstContinue() const {
    return Prefs().GetBool(save_keys::kFirstContinue, false);
}
void SaveDataStore::SetFirstContinue(bool value) {
    Prefs().SetBool(save_keys::kFirstContinue, value);
}
bool SaveDataStore::GetSkinBought(int skinId) const {
    return Prefs().GetBool(FamilyKey(save_keys::kSkinBoughtPrefix, skinId), false);
}
void SaveDataStore::SetSkinBought(int skinId, bool value) {
    Prefs().SetBool(FamilyKey(save_keys::kSkinBoughtPrefix, skinId), value);
}

}  // namespace game
