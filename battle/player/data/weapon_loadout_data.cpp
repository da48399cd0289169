/*
 * Keeps the equipped, lent and held gun ids, their ammunition counters and the tables behind them.
 * Init stores the two stores and BuildGunTables then loads the saved ids, fills the tables and
 * repairs ids the gun table no longer knows. Lookups fall back to shared empty objects, so callers
 * get a usable reference for an unknown id. Battle code changes the gun in hand first and the
 * ammunition second, because the counters belong to "in hand" and "other" rather than to fixed gun
 * ids.
 */
#include "battle/player/data/weapon_loadout_data.h"

#include <utility>

#include "battle/player/data/game_prefs.h"
#include "battle/player/data/player_notifications.h"
#include "core/data/config_loader.h"
#include "core/framework/facade.h"
#include "core/services/audio_service.h"
#include "engine/core/log.h"

namespace game {

namespace {

constexpr int kNoGun = -1;  // the saved value when nothing was ever saved

}  // namespace

// The store pointers are set before the tables are built, because BuildGunTables reads the saved
// ids through prefs_ and hands saveData_ to the guns.
void WeaponLoadoutData::Init(const ConfigLoader& config, IPrefsStore& prefs, SaveDataStore& saveData) {
    prefs_ = &prefs;
    saveData_ = &saveData;
    BuildGunTables(config);
}

void WeaponLoadoutData::Init() {
    Init(ConfigLoader::Instance(), GamePrefs(), SaveDataStore::Instance());
}

void WeaponLoadoutData::Save() {
    SaveMainGunId();
    SaveSecondaryGunId();
}

void WeaponLoadoutData::SaveMainGunId() {
    if (prefs_ != nullptr) prefs_->SetInt(loadout_keys::kMainGunId, mainGunId_);
}

void WeaponLoadoutData::SaveSecondaryGunId() {
    if (prefs_ != nullptr) prefs_->SetInt(loadout_keys::kSecondaryGunId, secondaryGunId_);
}

void WeaponLoadoutData::LoadMainGunId() {
    if (prefs_ == nullptr) return;
    // The default of -1 marks an empty slot; BuildGunTables replaces it, in mainGunId_ and
    // currentWeaponId_ alike, once it finds an unlocked gun.
    mainGunId_ = prefs_->GetInt(loadout_keys::kMainGunId, kNoGun);
    currentWeaponId_ = mainGunId_;
}

void WeaponLoadoutData::LoadSecondaryGunId() {
    if (prefs_ == nullptr) return;
    secondaryGunId_ = prefs_->GetInt(loadout_keys::kSecondaryGunId, kNoGun);
}

void WeaponLoadoutData::BuildGunTables(const ConfigLoader& config) {
    LoadMainGunId();
    LoadSecondaryGunId();
    gunRows_.clear();
    abilityRows_.clear();
    levelUnlockRows_.clear();
    // Emptied with the tables, so an id still missing after a rebuild is logged again.
    reportedMissing_.clear();

    // The guns get the address of the ability map, not its contents; the map is still empty here
    // and is filled further down. Being a member, it keeps its address across rebuilds.
    const WeaponAttributeSources sources{.abilityRows = &abilityRows_, .saveData = saveData_};
    for (const GunConfigRow& row : config.GunRows()) {
        if (gunRows_.contains(row.GunId))
            engine::Log::Warn("weapons: Gun_cs_Config holds gun {} twice; the later row counts", row.GunId);
        gunRows_.insert_or_assign(row.GunId, row);
        // try_emplace leaves an existing WeaponData in place, and weapons_ is not cleared above.
        // References handed out earlier therefore stay valid, and a gun dropped from the table
        // keeps its WeaponData although HasGun is false.
        auto [it, made] = weapons_.try_emplace(row.GunId, this, sources);
        WeaponData& weapon = it->second;
        // An existing gun is initialised again only if its kind changed, so a plain rebuild leaves
        // its state alone.
        if (made || weapon.GetWeaponKind() != row.Kind) weapon.Init(row.GunId, row.Kind, row.Name);
        // Matters when Init is called again with another save store: guns made earlier would
        // otherwise go on using the old one.
        if (weapon.GetSources().saveData != saveData_) weapon.SetSources(sources);
    }

    // A gun dropped or renumbered by a table update must not leave the save pointing at nothing: every
    // lookup at battle start would fail. The slot falls back to the default gun below.
    if (mainGunId_ != kNoGun && !HasGun(mainGunId_)) {
        engine::Log::Warn("weapons: saved main gun {} is not in the gun table; equipping the default gun",
                          mainGunId_);
        // The gun in hand was loaded from the same id, so both are marked empty together.
        mainGunId_ = kNoGun;
        currentWeaponId_ = kNoGun;
    }
    if (secondaryGunId_ != kNoGun && !HasGun(secondaryGunId_)) {
        engine::Log::Warn(
            "weapons: saved secondary gun {} is not in the gun table; equipping the default gun",
            secondaryGunId_);
        secondaryGunId_ = kNoGun;
    }
    // On a first start the first unlocked gun of each kind is equipped.
    for (const GunConfigRow& row : config.GunRows()) {
        // Rows are tried in configuration order and a filled slot is not overwritten, so the first
        // unlocked gun of a kind wins. The choice lives in memory until Save writes it.
        if (row.InitialLockState != 0) continue;
        if (row.Kind == kGunKindSniper && secondaryGunId_ == kNoGun) secondaryGunId_ = row.GunId;
        if (row.Kind == kGunKindAutomatic && mainGunId_ == kNoGun) {
            mainGunId_ = row.GunId;
            currentWeaponId_ = row.GunId;
        }
    }

    for (const GunAbilityConfigRow& row : config.GunAbilityRows()) {
        if (abilityRows_.contains(row.GunId))
            engine::Log::Warn("weapons: GunAbility_cs_Config holds gun {} twice; the later row counts",
                              row.GunId);
        abilityRows_.insert_or_assign(row.GunId, row);
        // Keyed by the unlock level instead of the gun id; if two guns share a level, the later
        // row replaces the earlier one.
        if (row.ObtainKind == 2) levelUnlockRows_.insert_or_assign(row.CostOrLevelOrDay, row);
    }
}

void WeaponLoadoutData::ReportMissing(int gunId, std::string_view what) const {
    // The set is shared by the three lookups, so a gun missing from several tables is reported for
    // the first failing lookup alone.
    if (reportedMissing_.insert(gunId).second)
        engine::Log::Error("weapons: gun {} has no {}; reading an empty one", gunId, what);
}

const GunConfigRow& WeaponLoadoutData::GetGunConfig(int gunId) const {
    static const GunConfigRow kEmpty;
    const auto it = gunRows_.find(gunId);
    if (it != gunRows_.end()) return it->second;
    ReportMissing(gunId, "Gun_cs_Config row");
    return kEmpty;
}

const GunAbilityConfigRow& WeaponLoadoutData::GetAbilityRow(int gunId) const {
    static const GunAbilityConfigRow kEmpty;
    const auto it = abilityRows_.find(gunId);
    if (it != abilityRows_.end()) return it->second;
    ReportMissing(gunId, "GunAbility_cs_Config row");
    return kEmpty;
}

const WeaponData& WeaponLoadoutData::GetWeaponData(int gunId) const {
    // The cast lets both overloads share one lookup; the other overload changes no member apart
    // from the mutable report set.
    return const_cast<WeaponLoadoutData*>(this)->GetWeaponData(gunId);
}

WeaponData& WeaponLoadoutData::GetWeaponData(int gunId) {
    // No attributes and no loadout: every value reads 0 and an upgrade changes nothing.
    static WeaponData kEmpty(nullptr, {});
    const auto it = weapons_.find(gunId);
    if (it != weapons_.end()) return it->second;
    ReportMissing(gunId, "weapon data");
    return kEmpty;
}

std::string WeaponLoadoutData::GetGunModelName(GunSlot slot) const {
    const int gunId = GetSlotGunId(slot);
    const bool onTrial = slot == GunSlot::Main ? mainTrial_ : secondaryTrial_;
    // A copy, because the suffix is appended to it: ModelName "Rifle" becomes "Rifle_MAX" while
    // the table row keeps "Rifle".
    std::string name = GetGunConfig(gunId).ModelName;
    if (onTrial || GetWeaponData(gunId).IsFullyUpgraded()) name += "_MAX";
    return name;
}

void WeaponLoadoutData::SetTrialMainGun(int gunId) {
    trialMainGunId_ = gunId;
    mainTrial_ = true;
}

void WeaponLoadoutData::SetTrialSecondaryGun(int gunId) {
    trialSecondaryGunId_ = gunId;
    secondaryTrial_ = true;
}

// The lent ids stay stored; the flags alone decide whether GetMainId and GetSecondaryId use them.
void WeaponLoadoutData::ResetTrial() {
    mainTrial_ = false;
    secondaryTrial_ = false;
}

// Changes the equipped id and the starting slot, not the gun in hand.
void WeaponLoadoutData::EquipWeapon(int gunId, int kind) {
    if (kind == kGunKindAutomatic) {
        mainGunId_ = gunId;
        startWithSecondary_ = false;
    } else {
        secondaryGunId_ = gunId;
        startWithSecondary_ = true;
    }
}

void WeaponLoadoutData::SwitchCurrentWeapon() {
    currentWeaponId_ = currentWeaponId_ == GetMainId() ? GetSecondaryId() : GetMainId();
}

void WeaponLoadoutData::SendAmmo() const {
    Facade::Instance().SendNotification(PlayerNotification::BattleHudAmmo,
                                        BodyArray{ammo_, true, 0.0f, otherAmmo_, false});
}

// Expects SwitchCurrentWeapon to have run already, since the last line compares the new gun in
// hand with the equipped secondary.
void WeaponLoadoutData::SwapAmmoOnSwitch() {
    std::swap(ammo_, otherAmmo_);
    SendAmmo();
    // The next battle starts with the gun last switched to, unless that gun was only lent.
    startWithSecondary_ = secondaryTrial_ ? false : secondaryGunId_ == currentWeaponId_;
}

void WeaponLoadoutData::ReloadAmmo() {
    ammo_ = GetWeaponData(currentWeaponId_).GetBattleMagazine();
}

void WeaponLoadoutData::RefillAllAmmo() {
    ammo_ = GetWeaponData(currentWeaponId_).GetBattleMagazine();
    // The partner is chosen as SwitchCurrentWeapon would choose it, so a following switch finds
    // that gun's full count in otherAmmo_.
    const int partner = currentWeaponId_ == GetMainId() ? GetSecondaryId() : GetMainId();
    otherAmmo_ = GetWeaponData(partner).GetBattleMagazine();
    SendAmmo();
}

void WeaponLoadoutData::ConsumeAmmo() {
    if (IsUnlimitedAmmo()) return;
    // Clamped: a shot that slips through at 0 must not leave a negative count that "== 0" tests miss.
    if (ammo_ > 0) --ammo_;
    SendAmmo();
}

bool WeaponLoadoutData::IsMagazineFull() const {
    return ammo_ == GetWeaponData(currentWeaponId_).GetBattleMagazine();
}

void WeaponLoadoutData::PlaySound(std::string_view name) const {
    if (hooks_.playSound) {
        hooks_.playSound(name);
        return;
    }
    AudioService::Instance().PlaySound(name);
}

}  // namespace game
