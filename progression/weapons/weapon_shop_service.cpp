/*
 * Answers shop queries and applies purchases from tables that Init copies out of the config, the
 * lock values it reads from the save store, and the live weapon data held by the loadout. Init has
 * to run before the other calls give useful answers; until then most queries fall back to null,
 * zero or an empty row. Upgrades, buys and level unlocks share one path: check the gate, charge if
 * there is a price, change the lock or weapon data, then CommitPurchase writes everything out. The
 * upgrade and ability calls for the selected gun act on selectedGunId_, so SelectGun comes before
 * them. The stat bars and best-gun ranking read the loadout afresh on each call, so they follow
 * upgrades without a cache to refresh.
 */
#include "progression/weapons/weapon_shop_service.h"

#include <algorithm>
#include <cmath>

#include "battle/player/data/weapon_data.h"
#include "battle/player/data/weapon_loadout_data.h"
#include "core/data/config_loader.h"
#include "core/data/feature_unlock_service.h"
#include "core/data/global_state.h"
#include "core/data/level_progress_service.h"
#include "core/data/save_data_store.h"
#include "core/data/wallet_service.h"
#include "core/services/sprite_resource_set.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "engine/render/texture.h"
#include "engine/time/time.h"

namespace game {
namespace {

// The getters return references, so a missing table still needs a row that outlives the call; this
// static one is default-built and shared.
const GunConfigRow& EmptyGunRow() {
    static const GunConfigRow row;
    return row;
}

const GunAbilityConfigRow& EmptyAbilityRow() {
    static const GunAbilityConfigRow row;
    return row;
}

}  // namespace

// The quotient is not limited to 1: 30 over 40 gives 0.75, while 0.3 over 0.1 gives about 3. A
// kind with no guns has a maximum of 0, which the denominator test turns into an empty bar.
float StatBarFill(float numerator, float denominator) {
    if (!std::isfinite(numerator) || !std::isfinite(denominator) || denominator == 0.0f) return 0.0f;
    return numerator / denominator;
}

// Can be run again: the tables, lock states and one-time log flags are rebuilt, while the selected
// gun, notice gun, hooks and trial texture stay as they are. Lock changes not yet passed to the
// store by Save are replaced by the store's values.
void WeaponShopService::Init(const ConfigLoader& config, WeaponLoadoutData& loadout,
                             SaveDataStore& saveData) {
    config_ = &config;
    loadout_ = &loadout;
    saveData_ = &saveData;
    reportedUnknown_.clear();
    reportedNoAutomatic_ = false;

    abilityRows_.clear();
    for (const GunAbilityConfigRow& row : config.RowsOf<GunAbilityConfigRow>()) {
        // The first row of a gun id wins and later duplicates are dropped. A vector is used rather
        // than a map because the level unlocks walk these rows in table order.
        const bool known = std::any_of(abilityRows_.begin(), abilityRows_.end(),
                                       [&](const auto& entry) { return entry.first == row.GunId; });
        if (!known) abilityRows_.emplace_back(row.GunId, row);
    }

    // Keyed by gun id, then level. try_emplace keeps the first row when a gun and level pair
    // appears twice.
    upgradeCosts_.clear();
    for (const GunUpgradeCostConfigRow& row : config.RowsOf<GunUpgradeCostConfigRow>())
        upgradeCosts_[row.GunId].try_emplace(row.Level, row);

    // The lock states load here, not when the showcase rig arrives, so every lock query made before the rig
    // has loaded already has its answer.
    lockStates_.clear();
    for (const GunConfigRow& gun : config.GunRows()) {
        if (std::any_of(lockStates_.begin(), lockStates_.end(),
                        [&](const auto& entry) { return entry.first == gun.GunId; }))
            continue;
        // A stored value of -1 is taken as no saved state, so the gun table's initial state
        // applies. Any other value, 0 for unlocked included, overrides the table.
        int value = saveData.GetWeaponLock(gun.GunId);
        if (value == -1) value = gun.InitialLockState;
        lockStates_.emplace_back(gun.GunId, value);
    }
    // TODO: request the showcase rig and the gun picture set, and build the showcase keep list (the default
    // gun's model and the fixed trial guns' full-upgrade models).
}

// Hands the values to the store only; writing the preferences file is CommitPurchase's last step.
void WeaponShopService::Save() {
    if (saveData_ == nullptr) return;
    for (const auto& [gunId, value] : lockStates_) saveData_->SetWeaponLock(gunId, value);
}

const GunConfigRow& WeaponShopService::GetGunConfig(int gunId) const {
    if (config_ == nullptr || config_->GunRows().empty()) return EmptyGunRow();
    const auto& rows = config_->GunRows();
    const auto found =
        std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.GunId == gunId; });
    return found != rows.end() ? *found : rows.front();
}

// Two passes, so the gun's own row is preferred wherever it stands in the table. A gun without a
// row takes on gun 3's way of being obtained and its price, in BuyGun and the red-dot check as
// well. With neither row present, the default-built row is returned.
const GunAbilityConfigRow& WeaponShopService::GetGunShopConfig(int gunId) const {
    for (const auto& [id, row] : abilityRows_)
        if (id == gunId) return row;
    for (const auto& [id, row] : abilityRows_)
        if (id == kFallbackShopGunId) return row;
    return EmptyAbilityRow();
}

bool WeaponShopService::IsUnlocked(int gunId) const {
    for (const auto& [id, value] : lockStates_)
        if (id == gunId) return value == 0;
    // insert reports true only the first time an id is added, which keeps the log to one line per
    // id until Init clears the set. Both reporting members are mutable so that const queries can
    // log.
    if (reportedUnknown_.insert(gunId).second)
        engine::Log::Warn("weapon shop: gun {} is not in the gun table; it reads as locked", gunId);
    return false;
}

// The pointer leads into lockStates_, so it must not be kept across Init, which rebuilds that
// vector. A null result also serves callers as a silent test that the gun is in the gun table.
int* WeaponShopService::FindLock(int gunId) {
    for (auto& [id, value] : lockStates_)
        if (id == gunId) return &value;
    return nullptr;
}

// Changes the value in memory only; the caller must follow with CommitPurchase or Save for it to
// last.
void WeaponShopService::UnlockWeapon(int gunId) {
    if (int* lock = FindLock(gunId)) {
        *lock = 0;
        return;
    }
    engine::Log::Warn("weapon shop: cannot unlock gun {}, it is not in the gun table", gunId);
}

const WeaponData* WeaponShopService::FindWeapon(int gunId) const {
    if (loadout_ == nullptr) return nullptr;
    const auto& table = loadout_->GetWeaponDataTable();
    const auto found = table.find(gunId);
    return found != table.end() ? &found->second : nullptr;
}

const GunUpgradeCostConfigRow* WeaponShopService::GetNextUpgradeRow(int gunId) const {
    const WeaponData* weapon = FindWeapon(gunId);
    if (weapon == nullptr || weapon->IsFullyUpgraded()) return nullptr;
    const auto gun = upgradeCosts_.find(gunId);
    if (gun == upgradeCosts_.end()) return nullptr;
    // Rows are looked up by the level being bought: a gun with 2 upgrades done pays the level 3
    // row. A gap in the table gives null, not the next higher level.
    const auto row = gun->second.find(weapon->GetUpgradeCount() + 1);
    return row != gun->second.end() ? &row->second : nullptr;
}

int WeaponShopService::GetUpgradeCurrency(int gunId) const {
    const GunUpgradeCostConfigRow* row = GetNextUpgradeRow(gunId);
    return row != nullptr ? row->CurrencyKind : -1;
}

bool WeaponShopService::CanPayUpgradeGold(int gunId) const {
    const GunUpgradeCostConfigRow* row = GetNextUpgradeRow(gunId);
    return row != nullptr && GlobalState::Gold >= row->Cost;
}

bool WeaponShopService::CanPayUpgradeDiamonds(int gunId) const {
    const GunUpgradeCostConfigRow* row = GetNextUpgradeRow(gunId);
    return row != nullptr && GlobalState::Diamonds >= row->Cost;
}

// The -1 for no next row has to be caught first, because every currency other than 0 is treated as
// diamonds below.
bool WeaponShopService::CanPayUpgrade(int gunId) const {
    const int currency = GetUpgradeCurrency(gunId);
    if (currency < 0) return false;
    return currency == 0 ? CanPayUpgradeGold(gunId) : CanPayUpgradeDiamonds(gunId);
}

int WeaponShopService::GetNextUpgradeCost() const {
    const GunUpgradeCostConfigRow* row = GetNextUpgradeRow(selectedGunId_);
    return row != nullptr ? row->Cost : -1;
}

const GunUpgradeCostConfigRow* WeaponShopService::GetFirstLevelCost(int gunId) const {
    const auto gun = upgradeCosts_.find(gunId);
    if (gun == upgradeCosts_.end()) return nullptr;
    const auto row = gun->second.find(1);
    return row != gun->second.end() ? &row->second : nullptr;
}

PurchaseResult WeaponShopService::UpgradeSelected() {
    const int gunId = selectedGunId_;
    const WeaponData* weapon = FindWeapon(gunId);
    // Tested before the row lookup because GetNextUpgradeRow returns null both for a full gun and
    // for a missing cost row. Past this point a null row can only mean missing table data, so the
    // two get different results.
    if (weapon == nullptr || weapon->IsFullyUpgraded()) return PurchaseResult::AlreadyDone;
    const GunUpgradeCostConfigRow* row = GetNextUpgradeRow(gunId);
    if (row == nullptr) {
        engine::Log::Warn("weapon shop: gun {} has no cost row for upgrade {}; nothing is charged", gunId,
                          weapon->GetUpgradeCount() + 1);
        return PurchaseResult::NotForSale;
    }
    // Last gate before money moves; each refusal above and here returns with balance and weapon
    // untouched.
    if (!CanPayUpgrade(gunId)) return PurchaseResult::NotEnough;
    if (row->CurrencyKind != 0)
        WalletService::Instance().SpendDiamonds(row->Cost, fmt::format("升级武器 {} 属性", gunId));
    else
        WalletService::Instance().SpendGold(row->Cost, fmt::format("upweapon {}", gunId));
    // The payment buys one upgrade of a randomly picked attribute. It must come before
    // CommitPurchase, which saves the loadout, or the saved file would hold the charge without the
    // upgrade.
    loadout_->GetWeaponData(gunId).UpgradeRandomAttribute(engine::Rng());
    CommitPurchase();
    return PurchaseResult::Done;
}

PurchaseResult WeaponShopService::BuyGun(int gunId) {
    // The gate is checked here, not only by the button, so a second tap or a stale event charges nothing.
    if (FindLock(gunId) == nullptr) return PurchaseResult::NotForSale;
    if (IsUnlocked(gunId)) return PurchaseResult::AlreadyDone;
    // The row belongs to abilityRows_, which nothing below modifies, so the reference stays valid
    // through the unlock and the save.
    const GunAbilityConfigRow& row = GetGunShopConfig(gunId);
    const int price = row.CostOrLevelOrDay;
    if (row.ObtainKind == static_cast<int>(GunObtainKind::Diamonds)) {
        // A balance equal to the price is enough: 100 diamonds buy a gun priced at 100, 99 do not.
        if (GlobalState::Diamonds < price) {
            PlaySound("ui_sound_Rp_notenough");
            return PurchaseResult::NotEnough;
        }
        WalletService::Instance().SpendDiamonds(price, "buyWeapon");
    } else if (row.ObtainKind == static_cast<int>(GunObtainKind::Gold)) {
        if (GlobalState::Gold < price) {
            PlaySound("ui_sound_Rp_notenough");
            return PurchaseResult::NotEnough;
        }
        WalletService::Instance().SpendGold(price, "buyWeapon");
    } else {
        // Guns obtained by level, sign-in day, push offer or social gift end here, since their
        // CostOrLevelOrDay is not a price.
        return PurchaseResult::NotForSale;
    }
    PlaySound("ui_sound_Rp_payment");
    UnlockWeapon(gunId);
    loadout_->EquipWeapon(gunId, GetGunConfig(gunId).Kind);
    CommitPurchase();
    // Runs after the commit, so the pop-up opens on a gun that is already unlocked, equipped and
    // passed to the save.
    if (hooks_.showUnlock) hooks_.showUnlock(gunId);
    return PurchaseResult::Done;
}

// Balances are copied from GlobalState, so this must follow the spending and the unlock or
// upgrade. The file write comes last to take in wallet, locks and loadout together. A failed write
// is only logged: nothing is rolled back and the caller still reports success.
void WeaponShopService::CommitPurchase() {
    if (saveData_ != nullptr) {
        saveData_->SetGold(GlobalState::Gold);
        saveData_->SetDiamonds(GlobalState::Diamonds);
    }
    Save();
    if (loadout_ != nullptr) loadout_->Save();
    const bool saved = hooks_.commitSave ? hooks_.commitSave() : engine::Preferences().Save();
    if (!saved) engine::Log::Warn("weapon shop: the purchase could not be written yet; it stays in memory");
}

// Stops at the first match and stores it in noticeGunId_. While the shop feature is closed it
// returns early and leaves noticeGunId_ as it was.
bool WeaponShopService::HasAffordableWeapon() {
    if (!FeatureUnlockService::Instance().IsWeaponShopOpen()) return false;
    for (const auto& [gunId, value] : lockStates_) {
        bool counts = false;
        // A locked gun counts only if it is sold for gold or diamonds, so level and sign-in guns
        // never raise the dot while locked. An unlocked gun counts when its next upgrade can be
        // paid.
        if (value != 0) {
            const GunAbilityConfigRow& row = GetGunShopConfig(gunId);
            if (row.ObtainKind == static_cast<int>(GunObtainKind::Gold))
                counts = GlobalState::Gold >= row.CostOrLevelOrDay;
            else if (row.ObtainKind == static_cast<int>(GunObtainKind::Diamonds))
                counts = GlobalState::Diamonds >= row.CostOrLevelOrDay;
        } else {
            counts = CanPayUpgrade(gunId);
        }
        if (counts) {
            noticeGunId_ = gunId;
            return true;
        }
    }
    noticeGunId_ = -1;
    return false;
}

int WeaponShopService::ReachedLevel() const {
    return hooks_.reachedLevel ? hooks_.reachedLevel() : LevelProgressService::Instance().GetLevel();
}

void WeaponShopService::UnlockWeaponsByLevel() {
    const int level = ReachedLevel();
    bool unlocked = false;
    std::vector<int> shown;
    for (const auto& [gunId, row] : abilityRows_) {
        // The comparison is strict because the level must be passed: a gun set to level 5 stays
        // locked at reached level 5 and unlocks at 6.
        if (row.ObtainKind != static_cast<int>(GunObtainKind::Level) || row.CostOrLevelOrDay >= level)
            continue;
        // FindLock comes first so that an ability row without a gun row is skipped quietly instead
        // of setting off IsUnlocked's log. Skipping unlocked guns makes repeated calls harmless:
        // no second equip, save or pop-up.
        if (FindLock(gunId) == nullptr || IsUnlocked(gunId)) continue;
        UnlockWeapon(gunId);
        loadout_->EquipWeapon(gunId, GetGunConfig(gunId).Kind);
        unlocked = true;
        shown.push_back(gunId);
    }
    if (!unlocked) return;
    // One commit covers all guns unlocked in this call, and the pop-ups wait until it is done.
    CommitPurchase();
    for (int gunId : shown)
        if (hooks_.showUnlock) hooks_.showUnlock(gunId);
}

// The cast drops the fraction, so an ability of 87.9 shows as 87; a gun missing from the loadout
// gives 0.
int WeaponShopService::GetSelectedCurAbility() const {
    const WeaponData* weapon = FindWeapon(selectedGunId_);
    return weapon != nullptr ? static_cast<int>(weapon->GetCurAbility()) : 0;
}

int WeaponShopService::GetSelectedMaxAbility() const {
    const WeaponData* weapon = FindWeapon(selectedGunId_);
    return weapon != nullptr ? static_cast<int>(weapon->GetMaxAbility()) : 0;
}

int WeaponShopService::GetBestMainGunId() const {
    int best = -1;
    float bestAbility = 0.0f;
    if (loadout_ != nullptr) {
        for (const auto& [gunId, weapon] : loadout_->GetWeaponDataTable()) {
            if (weapon.GetWeaponKind() != kGunKindAutomatic || !IsUnlocked(gunId)) continue;
            const float ability = weapon.GetCurAbility();
            // Testing best < 0 lets the first unlocked automatic gun in even if its ability is 0.
            if (best < 0 || ability > bestAbility) {  // strictly greater: the earlier gun keeps a tie
                best = gunId;
                bestAbility = ability;
            }
        }
    }
    if (best < 0) {
        if (!reportedNoAutomatic_) {
            reportedNoAutomatic_ = true;
            engine::Log::Warn("weapon shop: no automatic gun is unlocked; gun {} stands in", kDefaultGunId);
        }
        return kDefaultGunId;
    }
    return best;
}

float WeaponShopService::GetBestMainGunAttack() const {
    const WeaponData* weapon = FindWeapon(GetBestMainGunId());
    return weapon != nullptr ? weapon->GetCurAttack() : 0.0f;
}

float WeaponShopService::GetBestMainGunFireRate() const {
    const WeaponData* weapon = FindWeapon(GetBestMainGunId());
    return weapon != nullptr ? weapon->GetCurFireRate() : 0.0f;
}

// The readers are lambdas without captures, which convert to a plain function pointer. The search
// starts from 0, so a kind without guns yields 0.
float WeaponShopService::MaxOfType(GunKind kind, float (*read)(const WeaponData&)) const {
    float best = 0.0f;
    if (loadout_ == nullptr) return best;
    for (const auto& [gunId, weapon] : loadout_->GetWeaponDataTable())
        if (weapon.GetWeaponKind() == static_cast<int>(kind)) best = std::max(best, read(weapon));
    return best;
}

float WeaponShopService::GetMaxAttackOfType(GunKind kind) const {
    return MaxOfType(kind, [](const WeaponData& w) { return w.GetMaxAttack(); });
}
float WeaponShopService::GetMaxFireRateOfType(GunKind kind) const {
    return MaxOfType(kind, [](const WeaponData& w) { return w.GetMaxFireRate(); });
}
float WeaponShopService::GetMaxMagazineOfType(GunKind kind) const {
    return MaxOfType(kind, [](const WeaponData& w) { return static_cast<float>(w.GetMaxMagazine()); });
}
float WeaponShopService::GetMaxScopeOfType(GunKind kind) const {
    return MaxOfType(kind, [](const WeaponData& w) { return w.GetMaxScope(); });
}

std::vector<int> WeaponShopService::GetGunIdsOfKind(GunKind kind) const {
    std::vector<int> ids;
    if (config_ == nullptr) return ids;
    // Duplicate ids keep their first position, so stepping through the list visits each gun once
    // per round.
    for (const GunConfigRow& gun : config_->GunRows())
        if (gun.Kind == static_cast<int>(kind) && std::find(ids.begin(), ids.end(), gun.GunId) == ids.end())
            ids.push_back(gun.GunId);
    return ids;
}

std::optional<int> WeaponShopService::StepGunOfKind(GunKind kind, int currentGunId, int step) const {
    const std::vector<int> ids = GetGunIdsOfKind(kind);
    if (ids.empty()) return std::nullopt;
    const auto found = std::find(ids.begin(), ids.end(), currentGunId);
    const int count = static_cast<int>(ids.size());
    // Only the sign of step matters. With ids 1, 4, 7: stepping back from 1 gives 7 and on from 7
    // gives 1. An unlisted gun has index -1, which falls into the same branches and gives 7 going
    // back, 1 going on.
    const int i = found != ids.end() ? static_cast<int>(found - ids.begin()) : -1;
    if (step < 0) return i < 1 ? ids.back() : ids[i - 1];
    return i < count - 1 ? ids[i + 1] : ids.front();
}

GunStatFills WeaponShopService::GetStatFills(int gunId) const {
    const WeaponData* weapon = FindWeapon(gunId);
    if (weapon == nullptr) return {};
    // Any kind other than automatic is measured as a sniper gun.
    const GunKind kind = weapon->GetWeaponKind() == kGunKindAutomatic ? GunKind::Automatic : GunKind::Sniper;
    GunStatFills fills;
    fills.attack = StatBarFill(weapon->GetCurAttack(), GetMaxAttackOfType(kind));
    // The fire-rate value is an interval, so the division is turned round: with a largest interval
    // of 0.2, a gun at 0.16 fills 1.25 and one at 0.2 fills 1. Scope grows with quality and
    // divides the usual way.
    fills.second = kind == GunKind::Automatic
                       ? StatBarFill(GetMaxFireRateOfType(kind), weapon->GetCurFireRate())
                       : StatBarFill(weapon->GetCurScope(), GetMaxScopeOfType(kind));
    fills.magazine = StatBarFill(static_cast<float>(weapon->GetCurMagazine()), GetMaxMagazineOfType(kind));
    return fills;
}

std::shared_ptr<engine::Texture> WeaponShopService::GetGunTexture(std::string_view pictureName) const {
    if (pictures_ == nullptr) return nullptr;
    return pictures_->GetTexture(pictureName);
}

std::shared_ptr<engine::RenderTexture> WeaponShopService::GetTrialRenderTexture() {
    if (!trialTexture_) {
        trialTexture_ = engine::RenderTexture::GetTemporary(kShowcaseTextureSize, kShowcaseTextureSize, 16);
        // The camera is pointed at the texture only when it is taken from the pool, so a hook set
        // later while the texture is held is not called by this method.
        if (hooks_.setTrialCameraTarget) hooks_.setTrialCameraTarget(trialTexture_);
    }
    return trialTexture_;
}

void WeaponShopService::ReleaseTrialRenderTexture() {
    // The camera lets go before the texture returns to the pool, otherwise it could keep drawing
    // into one handed to another user. The hook runs even when no texture is held.
    if (hooks_.setTrialCameraTarget) hooks_.setTrialCameraTarget(nullptr);
    if (!trialTexture_) return;
    engine::RenderTexture::ReleaseTemporary(trialTexture_);
    trialTexture_.reset();
}

// A 1080x1920 screen has ratio 0.5625 and gives 23. A taller 1080x2340 gives 28.03, cut to 28, and
// a wide 1920x1080 gives about 7, raised to 23. The negated comparisons also send NaN sizes to 23.
int WeaponShopService::ShopCameraFov(float width, float height) {
    if (!(width > 0.0f) || !(height > 0.0f)) return 23;
    const double fov = std::trunc(0.5625 / (static_cast<double>(width) / height) * 23.0);
    return static_cast<int>(std::clamp(fov, 23.0, 30.0));
}

void WeaponShopService::PlaySound(std::string_view name) const {
    if (hooks_.playSound) hooks_.playSound(name);
}

}  // namespace game
