// battle/player/data/weapon_loadout_data.h: the two equipped guns (saved), the trial guns lent for a battle,
// the gun in hand, both guns' ammunition, and the gun, ability and WeaponData tables by gun id.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "battle/player/data/weapon_attribute.h"
#include "battle/player/data/weapon_data.h"
#include "battle/player/data/weapon_kinds.h"
#include "core/data/config_rows.h"
#include "core/data/prefs_store.h"
#include "core/data/save_data_store.h"

namespace game {

class ConfigLoader;

namespace loadout_keys {
inline constexpr std::string_view kMainGunId = "SetUpToGunInGameMain";
inline constexpr std::string_view kSecondaryGunId = "SetUpToGunInGameSecond";
}  // namespace loadout_keys

// Calls into services the loadout does not own; each reads a neutral value while unset.
struct WeaponLoadoutHooks {
    std::function<bool()> isUnlimitedAmmo;            // the battle skill's flag; false while unset
    std::function<void(std::string_view)> playSound;  // AudioService::PlaySound while unset
};

class WeaponLoadoutData {
public:
    // Main 1, secondary 2, trial ids 1 and 2, empty tables.
    WeaponLoadoutData() = default;
    // Holds pointers into itself (each WeaponData reads its trial flag here): never copied or moved.
    WeaponLoadoutData(const WeaponLoadoutData&) = delete;
    WeaponLoadoutData& operator=(const WeaponLoadoutData&) = delete;

    // Takes the stores (not owned) and builds the tables from the loaded configuration.
    void Init(const ConfigLoader& config, IPrefsStore& prefs, SaveDataStore& saveData);
    // Init over the game's configuration, preferences and saved data.
    void Init();
    void SetHooks(WeaponLoadoutHooks hooks) { hooks_ = std::move(hooks); }

    // Writes the two equipped ids.
    void Save();
    void SaveGunIds() { Save(); }
    void SaveMainGunId();
    void SaveSecondaryGunId();
    // Equipped main id and the gun in hand <- the saved main id (-1 when none is saved).
    void LoadMainGunId();
    void LoadSecondaryGunId();
    // Reloads the saved ids, rebuilds the gun, ability and level-unlock tables, adds any new guns'
    // WeaponData, and equips the first unlocked gun of each kind where no valid id is saved. A saved id that
    // is not in the gun table is logged and replaced the same way.
    void BuildGunTables(const ConfigLoader& config);

    // Lookups by gun id. An id outside the tables is a data error: logged once, and an empty row (or a
    // WeaponData with no attributes, reading 0) is returned, never another gun's.
    [[nodiscard]] const GunConfigRow& GetGunConfig(int gunId) const;
    [[nodiscard]] const GunConfigRow& GetCurrentGunConfig() const { return GetGunConfig(currentWeaponId_); }
    [[nodiscard]] const GunAbilityConfigRow& GetAbilityRow(int gunId) const;
    [[nodiscard]] const std::map<int, GunAbilityConfigRow>& GetLevelUnlockTable() const {
        return levelUnlockRows_;
    }
    [[nodiscard]] const WeaponData& GetWeaponData(int gunId) const;
    [[nodiscard]] WeaponData& GetWeaponData(int gunId);
    [[nodiscard]] const std::map<int, WeaponData>& GetWeaponDataTable() const { return weapons_; }
    [[nodiscard]] const std::map<int, GunConfigRow>& GetGunTable() const { return gunRows_; }
    [[nodiscard]] const GunAbilityTable& GetAbilityTable() const { return abilityRows_; }
    [[nodiscard]] bool HasGun(int gunId) const { return gunRows_.contains(gunId); }

    // The slot's trial id while its trial flag is set, else the equipped id.
    [[nodiscard]] int GetMainId() const { return mainTrial_ ? trialMainGunId_ : mainGunId_; }
    [[nodiscard]] int GetSecondaryId() const {
        return secondaryTrial_ ? trialSecondaryGunId_ : secondaryGunId_;
    }
    [[nodiscard]] int GetEquippedMainId() const { return mainGunId_; }
    [[nodiscard]] int GetEquippedSecondaryId() const { return secondaryGunId_; }
    [[nodiscard]] bool IsEquipped(int gunId) const { return gunId == mainGunId_ || gunId == secondaryGunId_; }
    [[nodiscard]] int GetCurrentWeaponId() const { return currentWeaponId_; }
    void SetWeaponInHand(int gunId) { currentWeaponId_ = gunId; }
    // The id in use in a slot (GetMainId or GetSecondaryId).
    [[nodiscard]] int GetSlotGunId(GunSlot slot) const {
        return slot == GunSlot::Main ? GetMainId() : GetSecondaryId();
    }
    // The model template of a slot's gun: the row's ModelName, with "_MAX" once the gun is fully upgraded or
    // while the slot's trial is active.
    [[nodiscard]] std::string GetGunModelName(GunSlot slot) const;
    // The gun in hand is a sniper (its row's Kind is 2).
    [[nodiscard]] bool IsSniperInHand() const { return GetCurrentGunConfig().Kind == kGunKindSniper; }

    // Trials lend a gun to one slot; the player service picks the slot by the gun's kind.
    void SetTrialMainGun(int gunId);
    void SetTrialSecondaryGun(int gunId);
    void ResetTrial();
    [[nodiscard]] bool IsTrialActive() const { return mainTrial_ || secondaryTrial_; }
    [[nodiscard]] bool IsMainTrialActive() const { return mainTrial_; }
    [[nodiscard]] bool IsSecondaryTrialActive() const { return secondaryTrial_; }

    // Kind 1 equips the main slot (the next battle starts with it), any other kind the secondary.
    void EquipWeapon(int gunId, int kind);
    [[nodiscard]] bool StartsWithSecondary() const { return startWithSecondary_; }
    // Main in hand -> secondary; anything else -> main.
    void SwitchCurrentWeapon();

    // Ammunition. Sending ones send BattleHudAmmo [ammo, true, 0.0f, other ammo, false].
    void SwapAmmoOnSwitch();  // exchanges the counters, sends; then remembers which gun to start with
    void ReloadAmmo();        // ammo <- battle magazine of the gun in hand; sends nothing
    void RefillAllAmmo();     // both guns full; sends
    void ConsumeAmmo();       // one round, never below 0; sends. Nothing at all under unlimited ammo
    [[nodiscard]] int GetAmmo() const { return ammo_; }
    [[nodiscard]] int GetOtherAmmo() const { return otherAmmo_; }
    [[nodiscard]] bool IsAmmoEmpty() const { return ammo_ <= 0; }
    [[nodiscard]] int GetMainMagazine() const { return GetWeaponData(GetMainId()).GetBattleMagazine(); }
    [[nodiscard]] int GetSecondaryMagazine() const {
        return GetWeaponData(GetSecondaryId()).GetBattleMagazine();
    }
    [[nodiscard]] bool IsMagazineFull() const;

    // Through the hook; used by the guns' upgrade roll.
    void PlaySound(std::string_view name) const;

private:
    [[nodiscard]] bool IsUnlimitedAmmo() const { return hooks_.isUnlimitedAmmo && hooks_.isUnlimitedAmmo(); }
    void SendAmmo() const;
    void ReportMissing(int gunId, std::string_view what) const;

    IPrefsStore* prefs_ = nullptr;       // not owned: outlives the loadout
    SaveDataStore* saveData_ = nullptr;  // not owned
    int mainGunId_ = 1;
    int secondaryGunId_ = 2;
    int currentWeaponId_ = 0;
    int trialMainGunId_ = 1;
    int trialSecondaryGunId_ = 2;
    bool mainTrial_ = false;
    bool secondaryTrial_ = false;
    bool startWithSecondary_ = false;
    std::map<int, GunConfigRow> gunRows_;
    GunAbilityTable abilityRows_;
    std::map<int, GunAbilityConfigRow> levelUnlockRows_;
    std::map<int, WeaponData> weapons_;  // built once per process: references stay valid across rebuilds
    int ammo_ = 0;
    int otherAmmo_ = 0;
    WeaponLoadoutHooks hooks_;
    mutable std::set<int> reportedMissing_;
};

}  // namespace game
