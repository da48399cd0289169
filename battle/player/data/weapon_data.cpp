/*
 * Bundles one gun's attributes and derives its maximum, current and battle values, its score and
 * its random upgrades from them. Init sets the gun's id and kind and then builds the attributes,
 * which read their numbers through the shared sources. The loadout, when there is one, decides
 * whether battle values use the maximum or the saved level. Upgrades go through the attributes
 * into the saved data, so later reads of the current values pick them up.
 */
#include "battle/player/data/weapon_data.h"

#include "battle/player/data/weapon_loadout_data.h"
#include "engine/time/random.h"

namespace game {

void WeaponData::Init(int gunId, int weaponKind, std::string_view /*name*/) {
    weaponKind_ = weaponKind;
    weaponId_ = gunId;
    CreateAttributes();
}

void WeaponData::CreateAttributes() {
    // Destroys the old attributes, so pointers obtained earlier from GetAttribute are no longer
    // valid after this call, nor after Init or SetSources.
    attributes_.clear();
    attributes_[WeaponAttributeKind::Attack] = std::make_unique<WeaponAttackAttribute>(sources_);
    attributes_[WeaponAttributeKind::FireRate] = std::make_unique<WeaponFireRateAttribute>(sources_);
    attributes_[WeaponAttributeKind::Magazine] = std::make_unique<WeaponMagazineAttribute>(sources_);
    attributes_[WeaponAttributeKind::ScopeZoom] = std::make_unique<WeaponScopeAttribute>(sources_);
    for (auto& [kind, attribute] : attributes_) attribute->SetWeapon(weaponId_, weaponKind_);
}

void WeaponData::SetSources(WeaponAttributeSources sources) {
    sources_ = sources;
    // Each attribute holds its own copy of the sources, so changing sources_ alone would leave the
    // existing ones reading the old stores.
    CreateAttributes();
}

const WeaponAttribute* WeaponData::GetAttribute(WeaponAttributeKind kind) const {
    const auto it = attributes_.find(kind);
    return it != attributes_.end() ? it->second.get() : nullptr;
}

WeaponAttribute* WeaponData::GetAttribute(WeaponAttributeKind kind) {
    const auto it = attributes_.find(kind);
    return it != attributes_.end() ? it->second.get() : nullptr;
}

bool WeaponData::IsTrial() const {
    if (loadout_ == nullptr) return false;
    return weaponKind_ == kGunKindAutomatic ? loadout_->IsMainTrialActive()
                                            : loadout_->IsSecondaryTrialActive();
}

float WeaponData::MaxValue(WeaponAttributeKind kind) const {
    const WeaponAttribute* a = GetAttribute(kind);
    // The level is the only difference from CurValue: with base 20, step 5, maximum 10 and a saved
    // count of 4, the attack is 70 here and 40 there.
    return a != nullptr ? a->GetValueAtLevel(a->GetMaxUpgrades()) : 0.0f;
}

float WeaponData::CurValue(WeaponAttributeKind kind) const {
    const WeaponAttribute* a = GetAttribute(kind);
    return a != nullptr ? a->GetValueAtLevel(a->GetUpgradeCount()) : 0.0f;
}

float WeaponData::GetMaxLensFov() const {
    const WeaponAttribute* a = GetAttribute(WeaponAttributeKind::ScopeZoom);
    return a != nullptr ? a->GetLensFovAtLevel(a->GetMaxUpgrades()) : 0.0f;
}

float WeaponData::GetCurLensFov() const {
    const WeaponAttribute* a = GetAttribute(WeaponAttributeKind::ScopeZoom);
    return a != nullptr ? a->GetLensFovAtLevel(a->GetUpgradeCount()) : 0.0f;
}

float WeaponData::Ability(float scope, float attack, float interval, int magazine) {
    // The interval must not be zero. For scope 2, attack 10, interval 0.1 and magazine 30, the
    // product is 2 x (10 x 10 x 30) = 6000, and the score is 150.
    return scope * (attack * (1.0f / interval) * static_cast<float>(magazine)) * 0.025f;
}

float WeaponData::GetCurAbility() const {
    return Ability(GetCurScope(), GetCurAttack(), GetCurFireRate(), GetCurMagazine());
}

float WeaponData::GetMaxAbility() const {
    return Ability(GetMaxScope(), GetMaxAttack(), GetMaxFireRate(), GetMaxMagazine());
}

std::vector<int> WeaponData::GetAttributeKinds() const {
    // These numbers are cast straight to WeaponAttributeKind in GetAttributeKindList, so they have
    // to stay in step with that enum's values.
    if (weaponKind_ == kGunKindAutomatic) return {0, 1, 2};
    if (weaponKind_ == kGunKindSniper) return {0, 2, 3};
    return {};
}

std::vector<WeaponAttributeKind> WeaponData::GetAttributeKindList() const {
    std::vector<WeaponAttributeKind> kinds;
    for (const int k : GetAttributeKinds()) kinds.push_back(static_cast<WeaponAttributeKind>(k));
    return kinds;
}

bool WeaponData::IsFullyUpgraded() const {
    for (const WeaponAttributeKind k : GetAttributeKindList()) {
        const WeaponAttribute* a = GetAttribute(k);
        if (a != nullptr && !a->IsMaxLevel()) return false;
    }
    return true;
}

int WeaponData::GetUpgradeCount() const {
    int sum = 0;
    for (const WeaponAttributeKind k : GetAttributeKindList()) {
        if (const WeaponAttribute* a = GetAttribute(k)) sum += a->GetUpgradeCount();
    }
    return sum;
}

WeaponAttributeKind WeaponData::PickUpgradeAttribute(engine::Random& random) const {
    const std::vector<WeaponAttributeKind> kinds = GetAttributeKindList();
    std::vector<int> weights;
    int total = 0;
    for (const WeaponAttributeKind k : kinds) {
        const WeaponAttribute* a = GetAttribute(k);
        const int open = a != nullptr ? a->GetMaxUpgrades() - a->GetUpgradeCount() : 0;
        // A missing attribute still adds a weight of 0, which keeps weights[i] lined up with
        // kinds[i].
        weights.push_back(open);
        total += open;
    }
    // A count saved above its maximum gives a negative weight; the walk below still ends on a listed kind
    // or falls back to Attack, so a damaged save never picks outside the list.
    int r = total > 0 ? random.Range(0, total) : 0;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // With open levels 3, 0 and 2, a draw of 2 drops to -1 at the first kind and picks it. A
        // draw of 3 goes to 0, stays 0 at the second kind and reaches -2 at the third. Testing for
        // below zero, not for zero, is what keeps a full kind from being picked.
        r -= weights[i];
        if (r < 0) return kinds[i];
    }
    return WeaponAttributeKind::Attack;
}

WeaponAttributeKind WeaponData::UpgradeRandomAttribute(engine::Random& random) {
    const WeaponAttributeKind kind = PickUpgradeAttribute(random);
    if (WeaponAttribute* a = GetAttribute(kind)) a->SetUpgradeCount(a->GetUpgradeCount() + 1);
    if (loadout_ != nullptr) loadout_->PlaySound("ui_sound_Rp_upgrade");
    if (weaponKind_ == kGunKindAutomatic) {
        // The automatic gun's scope is not among its offered kinds, so it is raised here alongside
        // the picked one; a sniper's scope rises only when it is picked itself.
        if (WeaponAttribute* scope = GetAttribute(WeaponAttributeKind::ScopeZoom))
            scope->SetUpgradeCount(scope->GetUpgradeCount() + 1);
    }
    return kind;
}

}  // namespace game
