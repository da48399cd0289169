/*
 * Computes a gun attribute's value from its configured base and step and an upgrade level.
 * SetWeapon binds the attribute to a gun, and that id then selects both the ability row and the
 * saved upgrade count. The base class handles these look-ups and their missing-data cases, while
 * the subclasses choose the columns and the formula.
 */
#include "battle/player/data/weapon_attribute.h"

#include <algorithm>

#include "engine/core/log.h"

namespace game {

namespace {

const GunAbilityTable& EmptyTable() {
    static const GunAbilityTable table;
    return table;
}

}  // namespace

void WeaponAttribute::SetWeapon(int gunId, int weaponKind) {
    weaponId_ = gunId;
    weaponKind_ = weaponKind;
    // A new gun gets its own missing-row report, even if the previous gun already used this one
    // up.
    reportedMissingRow_ = false;
}

const GunAbilityTable& WeaponAttribute::GetAbilityTable() const {
    return sources_.abilityRows != nullptr ? *sources_.abilityRows : EmptyTable();
}

const GunAbilityConfigRow& WeaponAttribute::GetAbilityRow() const {
    static const GunAbilityConfigRow kZeroRow;
    const GunAbilityTable& table = GetAbilityTable();
    const auto it = table.find(weaponId_);
    if (it != table.end()) return it->second;
    if (!reportedMissingRow_) {
        reportedMissingRow_ = true;
        engine::Log::Error("weapons: gun {} has no GunAbility row; its attribute {} reads 0", weaponId_,
                           static_cast<int>(GetKind()));
    }
    return kZeroRow;  // zero values, never another gun's
}

int WeaponAttribute::GetUpgradeCount() const {
    if (sources_.saveData == nullptr) return 0;
    // GetKind is virtual, so the same gun id reaches a separate saved count for each attribute
    // subclass.
    return sources_.saveData->GetWeaponAttrUpgrades(weaponId_, static_cast<int>(GetKind()));
}

void WeaponAttribute::SetUpgradeCount(int count) {
    if (sources_.saveData == nullptr) {
        engine::Log::Error("weapons: gun {} attribute {} has no saved data to write to", weaponId_,
                           static_cast<int>(GetKind()));
        return;
    }
    sources_.saveData->SetWeaponAttrUpgrades(weaponId_, static_cast<int>(GetKind()), count);
}

int WeaponAttackAttribute::GetMaxUpgrades() const {
    return GetAbilityRow().AttackMaxUpgrades;
}
float WeaponAttackAttribute::GetValueAtLevel(int level) const {
    const GunAbilityConfigRow& row = GetAbilityRow();
    return static_cast<float>(row.AttackBase + row.AttackStep * level);
}

int WeaponFireRateAttribute::GetMaxUpgrades() const {
    return GetAbilityRow().FireRateMaxUpgrades;
}
float WeaponFireRateAttribute::GetValueAtLevel(int level) const {
    const GunAbilityConfigRow& row = GetAbilityRow();
    // The floor keeps the interval above zero, which WeaponData::Ability needs because it divides
    // by it. With base 0.12 and step 0.02, level 4 gives 0.04, while level 6 would give 0 and
    // returns 0.01. A gun without a row also gets 0.01.
    return static_cast<float>(std::max(kShortestInterval, row.FireRateBase - row.FireRateStep * level));
}

int WeaponMagazineAttribute::GetMaxUpgrades() const {
    return GetAbilityRow().MagazineMaxUpgrades;
}
float WeaponMagazineAttribute::GetValueAtLevel(int level) const {
    const GunAbilityConfigRow& row = GetAbilityRow();
    return static_cast<float>(row.MagazineBase + row.MagazineStep * level);
}

int WeaponScopeAttribute::GetMaxUpgrades() const {
    const GunAbilityConfigRow& row = GetAbilityRow();
    if (GetWeaponKind() == kGunKindSniper) return row.ScopeZoomMaxUpgrades;
    // With maxima 10, 8 and 6 the scope's maximum is 24, matching the one scope level that
    // WeaponData::UpgradeRandomAttribute adds per upgrade of an automatic gun.
    return row.AttackMaxUpgrades + row.FireRateMaxUpgrades + row.MagazineMaxUpgrades;
}
float WeaponScopeAttribute::GetValueAtLevel(int level) const {
    const GunAbilityConfigRow& row = GetAbilityRow();
    return static_cast<float>(row.ScopeZoomBase + row.ScopeZoomStep * level);
}
float WeaponScopeAttribute::GetLensFovAtLevel(int level) const {
    const GunAbilityConfigRow& row = GetAbilityRow();
    // The step is subtracted, so a positive step narrows the view as the level rises: base 40 and
    // step 3 give 25 at level 5.
    return static_cast<float>(row.ScopeFovBase - row.ScopeFovStep * level);
}

}  // namespace game
