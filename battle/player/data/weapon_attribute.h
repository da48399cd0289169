// battle/player/data/weapon_attribute.h: one upgradeable attribute of one gun (attack, fire interval,
// magazine, scope zoom). Values come from the gun's ability row and the saved upgrade count; they are
// computed in double precision and handed out as floats.
#pragma once

#include <map>

#include "battle/player/data/weapon_kinds.h"
#include "core/data/config_rows.h"
#include "core/data/save_data_store.h"

namespace game {

// Gun id -> ability row; the row a gun's attributes read.
using GunAbilityTable = std::map<int, GunAbilityConfigRow>;

// Where attributes read their numbers. Not owned: the loadout that made the attributes owns the table.
struct WeaponAttributeSources {
    const GunAbilityTable* abilityRows = nullptr;
    SaveDataStore* saveData = nullptr;  // upgrade counts ("LvUpCountGun" + gun id + kind)
};

class WeaponAttribute {
public:
    explicit WeaponAttribute(WeaponAttributeSources sources) : sources_(sources) {}
    virtual ~WeaponAttribute() = default;
    WeaponAttribute(const WeaponAttribute&) = delete;
    WeaponAttribute& operator=(const WeaponAttribute&) = delete;

    [[nodiscard]] virtual WeaponAttributeKind GetKind() const { return WeaponAttributeKind::Attack; }
    [[nodiscard]] virtual int GetMaxUpgrades() const { return 0; }
    // The value at GetLevel(trial).
    [[nodiscard]] virtual float GetValue(bool /*trial*/) const { return 0.0f; }
    // The scope field of view at GetLevel(trial), in degrees; 0 for every attribute but the scope.
    [[nodiscard]] virtual float GetLensFov(bool /*trial*/) const { return 0.0f; }
    [[nodiscard]] virtual float GetValueAtLevel(int /*level*/) const { return 0.0f; }
    [[nodiscard]] virtual float GetLensFovAtLevel(int /*level*/) const { return 0.0f; }

    // Binds the attribute to a gun (its id and GunKind value).
    void SetWeapon(int gunId, int weaponKind);
    [[nodiscard]] int GetWeaponId() const { return weaponId_; }
    [[nodiscard]] int GetWeaponKind() const { return weaponKind_; }

    // The gun's ability row; a gun without one reads an all-zero row (logged once per attribute).
    [[nodiscard]] const GunAbilityConfigRow& GetAbilityRow() const;
    [[nodiscard]] const GunAbilityTable& GetAbilityTable() const;

    // The saved upgrade count, 0 when nothing is saved; never clamped.
    [[nodiscard]] int GetUpgradeCount() const;
    void SetUpgradeCount(int count);
    // The maximum upgrades on trial, else the saved count.
    [[nodiscard]] int GetLevel(bool trial) const { return trial ? GetMaxUpgrades() : GetUpgradeCount(); }
    [[nodiscard]] bool IsMaxLevel() const { return GetUpgradeCount() >= GetMaxUpgrades(); }

private:
    WeaponAttributeSources sources_;
    int weaponId_ = 0;
    int weaponKind_ = 0;
    mutable bool reportedMissingRow_ = false;
};

// AttackBase + AttackStep x L.
class WeaponAttackAttribute final : public WeaponAttribute {
public:
    using WeaponAttribute::WeaponAttribute;
    [[nodiscard]] WeaponAttributeKind GetKind() const override { return WeaponAttributeKind::Attack; }
    [[nodiscard]] int GetMaxUpgrades() const override;
    [[nodiscard]] float GetValue(bool trial) const override { return GetValueAtLevel(GetLevel(trial)); }
    [[nodiscard]] float GetValueAtLevel(int level) const override;
};

// Seconds between shots: max(0.01, FireRateBase - FireRateStep x L). Upgrades shorten it.
class WeaponFireRateAttribute final : public WeaponAttribute {
public:
    static constexpr double kShortestInterval = 0.01;
    using WeaponAttribute::WeaponAttribute;
    [[nodiscard]] WeaponAttributeKind GetKind() const override { return WeaponAttributeKind::FireRate; }
    [[nodiscard]] int GetMaxUpgrades() const override;
    [[nodiscard]] float GetValue(bool trial) const override { return GetValueAtLevel(GetLevel(trial)); }
    [[nodiscard]] float GetValueAtLevel(int level) const override;
};

// MagazineBase + MagazineStep x L rounds, in whole numbers.
class WeaponMagazineAttribute final : public WeaponAttribute {
public:
    using WeaponAttribute::WeaponAttribute;
    [[nodiscard]] WeaponAttributeKind GetKind() const override { return WeaponAttributeKind::Magazine; }
    [[nodiscard]] int GetMaxUpgrades() const override;
    [[nodiscard]] float GetValue(bool trial) const override { return GetValueAtLevel(GetLevel(trial)); }
    [[nodiscard]] float GetValueAtLevel(int level) const override;
};

// Zoom ScopeZoomBase + ScopeZoomStep x L; lens field of view ScopeFovBase - ScopeFovStep x L. On an automatic
// gun its count rises with every upgrade of the gun, so its maximum is the sum of the other three maxima.
class WeaponScopeAttribute final : public WeaponAttribute {
public:
    using WeaponAttribute::WeaponAttribute;
    [[nodiscard]] WeaponAttributeKind GetKind() const override { return WeaponAttributeKind::ScopeZoom; }
    [[nodiscard]] int GetMaxUpgrades() const override;
    [[nodiscard]] float GetValue(bool trial) const override { return GetValueAtLevel(GetLevel(trial)); }
    [[nodiscard]] float GetLensFov(bool trial) const override { return GetLensFovAtLevel(GetLevel(trial)); }
    [[nodiscard]] float GetValueAtLevel(int level) const override;
    [[nodiscard]] float GetLensFovAtLevel(int level) const override;
};

}  // namespace game
