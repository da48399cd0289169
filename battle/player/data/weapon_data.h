// battle/player/data/weapon_data.h: one gun's four attributes and the numbers the battle and the shop read
// from them: maximum, current (saved count) and battle values, the ability score and the upgrade roll.
#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "battle/player/data/weapon_attribute.h"
#include "battle/player/data/weapon_kinds.h"

namespace engine {
class Random;
}

namespace game {

class WeaponLoadoutData;

class WeaponData {
public:
    // `loadout` answers IsTrial and plays the upgrade sound; null for a gun outside any loadout.
    WeaponData(const WeaponLoadoutData* loadout, WeaponAttributeSources sources)
        : loadout_(loadout), sources_(sources) {}
    WeaponData(const WeaponData&) = delete;
    WeaponData& operator=(const WeaponData&) = delete;

    // Sets kind and id and creates the attributes; the name is not kept.
    void Init(int gunId, int weaponKind, std::string_view name);
    // One attribute of each kind (Attack, FireRate, Magazine, ScopeZoom), each bound to this gun.
    void CreateAttributes();
    [[nodiscard]] const WeaponAttributeSources& GetSources() const { return sources_; }
    // Points the attributes at other stores (a loadout initialised again); they are made anew.
    void SetSources(WeaponAttributeSources sources);

    [[nodiscard]] int GetWeaponId() const { return weaponId_; }
    [[nodiscard]] int GetWeaponKind() const { return weaponKind_; }
    // The attribute of a kind; nullptr before CreateAttributes.
    [[nodiscard]] const WeaponAttribute* GetAttribute(WeaponAttributeKind kind) const;
    [[nodiscard]] WeaponAttribute* GetAttribute(WeaponAttributeKind kind);
    [[nodiscard]] std::size_t GetAttributeCount() const { return attributes_.size(); }

    // The loadout's trial flag of this gun's slot (main for an automatic gun, secondary otherwise).
    [[nodiscard]] bool IsTrial() const;

    // Max: at the maximum upgrades; Cur: at the saved count; Battle: Max on trial, else Cur.
    [[nodiscard]] float GetMaxAttack() const { return MaxValue(WeaponAttributeKind::Attack); }
    [[nodiscard]] float GetCurAttack() const { return CurValue(WeaponAttributeKind::Attack); }
    [[nodiscard]] float GetBattleAttack() const { return IsTrial() ? GetMaxAttack() : GetCurAttack(); }
    // Seconds between shots.
    [[nodiscard]] float GetMaxFireRate() const { return MaxValue(WeaponAttributeKind::FireRate); }
    [[nodiscard]] float GetCurFireRate() const { return CurValue(WeaponAttributeKind::FireRate); }
    [[nodiscard]] float GetBattleFireRate() const { return IsTrial() ? GetMaxFireRate() : GetCurFireRate(); }
    // Rounds: the float value truncated toward zero.
    [[nodiscard]] int GetMaxMagazine() const {
        return static_cast<int>(MaxValue(WeaponAttributeKind::Magazine));
    }
    [[nodiscard]] int GetCurMagazine() const {
        return static_cast<int>(CurValue(WeaponAttributeKind::Magazine));
    }
    [[nodiscard]] int GetBattleMagazine() const { return IsTrial() ? GetMaxMagazine() : GetCurMagazine(); }
    [[nodiscard]] float GetMaxScope() const { return MaxValue(WeaponAttributeKind::ScopeZoom); }
    [[nodiscard]] float GetCurScope() const { return CurValue(WeaponAttributeKind::ScopeZoom); }
    [[nodiscard]] float GetBattleScope() const { return IsTrial() ? GetMaxScope() : GetCurScope(); }
    // The scope's lens field of view, degrees.
    [[nodiscard]] float GetMaxLensFov() const;
    [[nodiscard]] float GetCurLensFov() const;
    [[nodiscard]] float GetBattleLensFov() const { return IsTrial() ? GetMaxLensFov() : GetCurLensFov(); }

    // The shop's score: scope x (attack x (1 / interval) x magazine) x 0.025, in float arithmetic.
    [[nodiscard]] float GetCurAbility() const;
    [[nodiscard]] float GetMaxAbility() const;

    // Kinds offered for upgrade: automatic [0, 1, 2], sniper [0, 2, 3], any other kind none.
    [[nodiscard]] std::vector<int> GetAttributeKinds() const;
    [[nodiscard]] std::vector<WeaponAttributeKind> GetAttributeKindList() const;
    // Every offered kind is at its maximum (true when none is offered).
    [[nodiscard]] bool IsFullyUpgraded() const;
    // Sum of the saved counts of the offered kinds.
    [[nodiscard]] int GetUpgradeCount() const;

    // Picks an offered kind with weight = levels still open; Attack when every one is full.
    [[nodiscard]] WeaponAttributeKind PickUpgradeAttribute(engine::Random& random) const;
    // Raises the picked kind by one, plays "ui_sound_Rp_upgrade"; an automatic gun's scope count rises too.
    // No maximum check: the shop offers it only while IsFullyUpgraded is false. Returns the kind raised.
    WeaponAttributeKind UpgradeRandomAttribute(engine::Random& random);

private:
    [[nodiscard]] float MaxValue(WeaponAttributeKind kind) const;
    [[nodiscard]] float CurValue(WeaponAttributeKind kind) const;
    [[nodiscard]] static float Ability(float scope, float attack, float interval, int magazine);

    const WeaponLoadoutData* loadout_;
    WeaponAttributeSources sources_;
    int weaponKind_ = 0;
    int weaponId_ = 0;
    std::map<WeaponAttributeKind, std::unique_ptr<WeaponAttribute>> attributes_;
};

}  // namespace game
