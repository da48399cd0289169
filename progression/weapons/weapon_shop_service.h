// progression/weapons/weapon_shop_service.h: which guns are unlocked (saved per gun), how a locked gun is
// obtained and what it costs, the next upgrade's cost and its payment, level-pass unlocks, the red-dot check
// and the ranking of guns by ability. Every purchase is written to the preferences file in one save.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/player/data/weapon_kinds.h"
#include "core/data/config_rows.h"
#include "core/framework/singleton.h"

namespace engine {
class RenderTexture;
class Texture;
}  // namespace engine

namespace game {

class ConfigLoader;
class SaveDataStore;
class SpriteResourceSet;
class WeaponData;
class WeaponLoadoutData;

// GunAbilityConfigRow.ObtainKind values.
enum class GunObtainKind { Gold = 0, Diamonds = 1, Level = 2, SignInDay = 3, PushOffer = 4, SocialGift = 5 };

// Outcome of a buy or upgrade request; only Done changed any balance.
enum class PurchaseResult { Done, NotEnough, NotForSale, AlreadyDone };

// Fill of a stat bar: numerator / denominator, 0 (never NaN) when the denominator is 0 or either is not
// finite.
[[nodiscard]] float StatBarFill(float numerator, float denominator);

// The three stat bars of the shop: attack, then fire rate (automatic) or scope (sniper), then magazine.
struct GunStatFills {
    float attack = 0.0f;
    float second = 0.0f;
    float magazine = 0.0f;
};

// Calls into services the shop does not own; each has a neutral default while unset.
struct WeaponShopHooks {
    std::function<int()> reachedLevel;          // LevelProgressService::GetLevel while unset
    std::function<void(int gunId)> showUnlock;  // the weapon-unlock pop-up; nothing while unset
    std::function<bool()> commitSave;           // writes the preferences file; engine::Preferences().Save()
    std::function<void(std::string_view)> playSound;  // nothing while unset
    // Points the showcase's trial camera at a texture (null: none); nothing while unset.
    std::function<void(const std::shared_ptr<engine::RenderTexture>&)> setTrialCameraTarget;
};

class WeaponShopService : public Singleton<WeaponShopService> {
public:
    static constexpr int kDefaultGunId = 1;
    static constexpr int kFallbackShopGunId = 3;
    static constexpr int kShowcaseTextureSize = 1024;

    // Reads the gun, ability and upgrade-cost tables and the saved lock states. The loadout and the store
    // are not owned and outlive the service.
    void Init(const ConfigLoader& config, WeaponLoadoutData& loadout, SaveDataStore& saveData);
    void SetHooks(WeaponShopHooks hooks) { hooks_ = std::move(hooks); }
    [[nodiscard]] bool IsInitialised() const { return loadout_ != nullptr; }

    // Writes every gun's lock value.
    void Save();

    // The first gun row with the id; the table's first row when none has it.
    [[nodiscard]] const GunConfigRow& GetGunConfig(int gunId) const;
    // The gun's ability row; gun 3's row when it has none.
    [[nodiscard]] const GunAbilityConfigRow& GetGunShopConfig(int gunId) const;
    // Lock value 0. An id outside the gun table reads as locked, with one log line per id.
    [[nodiscard]] bool IsUnlocked(int gunId) const;
    void UnlockWeapon(int gunId);
    // Lock values in gun-table order.
    [[nodiscard]] const std::vector<std::pair<int, int>>& LockStates() const { return lockStates_; }

    // The gun's next upgrade row (level = upgrade count + 1); null when the gun is fully upgraded or the
    // cost table has no such row.
    [[nodiscard]] const GunUpgradeCostConfigRow* GetNextUpgradeRow(int gunId) const;
    // The next row's currency (0 gold, else diamonds); -1 when there is no next row.
    [[nodiscard]] int GetUpgradeCurrency(int gunId) const;
    [[nodiscard]] bool CanPayUpgradeGold(int gunId) const;
    [[nodiscard]] bool CanPayUpgradeDiamonds(int gunId) const;
    // The balance of the next row's currency covers its cost (false without a next row).
    [[nodiscard]] bool CanPayUpgrade(int gunId) const;
    // Cost of the selected gun's next upgrade; -1 when there is none.
    [[nodiscard]] int GetNextUpgradeCost() const;
    // The gun's level-1 row, or null.
    [[nodiscard]] const GunUpgradeCostConfigRow* GetFirstLevelCost(int gunId) const;

    // Pays and applies the selected gun's next upgrade, then saves wallet and counters in one step. Refused
    // before paying for a fully upgraded gun, a missing cost row or a short balance.
    PurchaseResult UpgradeSelected();
    // Buys a locked gun sold for gold or diamonds, unlocks and equips it in its kind's slot, saves, then
    // shows the unlock pop-up. A gun already unlocked is refused without a charge.
    PurchaseResult BuyGun(int gunId);

    // The red-dot check: the first gun, in table order, that can be bought or upgraded now.
    [[nodiscard]] bool HasAffordableWeapon();
    [[nodiscard]] int GetNoticeGunId() const { return noticeGunId_; }
    // Unlocks, equips and presents every level-pass gun whose level is below the reached level.
    void UnlockWeaponsByLevel();

    // The gun the showcase shows; the selected-gun operations act on it.
    [[nodiscard]] int GetSelectedGunId() const { return selectedGunId_; }
    void SelectGun(int gunId) { selectedGunId_ = gunId; }
    [[nodiscard]] int GetSelectedCurAbility() const;
    [[nodiscard]] int GetSelectedMaxAbility() const;

    // Values of the best unlocked automatic gun (highest current ability; the earlier gun on a tie). With
    // none unlocked, gun 1's values, logged once.
    [[nodiscard]] float GetBestMainGunAttack() const;
    [[nodiscard]] float GetBestMainGunFireRate() const;
    [[nodiscard]] int GetBestMainGunId() const;

    // The largest maximum value over every gun of the kind, locked ones included; 0 when none.
    [[nodiscard]] float GetMaxAttackOfType(GunKind kind) const;
    [[nodiscard]] float GetMaxFireRateOfType(GunKind kind) const;
    [[nodiscard]] float GetMaxMagazineOfType(GunKind kind) const;
    [[nodiscard]] float GetMaxScopeOfType(GunKind kind) const;

    // Distinct gun ids of one kind, in table order.
    [[nodiscard]] std::vector<int> GetGunIdsOfKind(GunKind kind) const;
    // Browsing a kind's guns: the previous (step -1) or next (+1) id, wrapping at both ends; a gun outside
    // the list goes to the last (previous) or first (next) one. Nullopt when the kind has no guns.
    [[nodiscard]] std::optional<int> StepGunOfKind(GunKind kind, int currentGunId, int step) const;
    // Bars of a gun at its current values against the kind's maxima; an automatic gun's fire-rate bar is the
    // kind's largest interval over the gun's (a shorter interval fills more).
    [[nodiscard]] GunStatFills GetStatFills(int gunId) const;

    // The gun picture set (not owned); its pictures by name. Null while no set is loaded or the name is
    // missing (logged by the set).
    void SetGunPictures(const SpriteResourceSet* pictures) { pictures_ = pictures; }
    [[nodiscard]] std::shared_ptr<engine::Texture> GetGunTexture(std::string_view pictureName) const;

    // The trial camera's 1024x1024 target with 16-bit depth: taken from the pool on the first call and
    // handed back again on later calls until it is released, so repeated offers and results share one.
    [[nodiscard]] std::shared_ptr<engine::RenderTexture> GetTrialRenderTexture();
    // Clears the camera's target and gives the texture back; harmless when none is held.
    void ReleaseTrialRenderTexture();
    [[nodiscard]] bool HoldsTrialTexture() const { return trialTexture_ != nullptr; }

    // The shop camera's field of view for a screen: clamp(trunc(0.5625 / (w / h) x 23), 23, 30); a screen
    // with no width or height gives 23.
    [[nodiscard]] static int ShopCameraFov(float width, float height);

    [[nodiscard]] WeaponLoadoutData* Loadout() const { return loadout_; }

private:
    friend class Singleton<WeaponShopService>;
    WeaponShopService() = default;

    [[nodiscard]] int ReachedLevel() const;
    [[nodiscard]] const WeaponData* FindWeapon(int gunId) const;
    [[nodiscard]] int* FindLock(int gunId);
    [[nodiscard]] float MaxOfType(GunKind kind, float (*read)(const WeaponData&)) const;
    // Wallet, lock values and the loadout written, then the file saved.
    void CommitPurchase();
    void PlaySound(std::string_view name) const;

    const ConfigLoader* config_ = nullptr;
    WeaponLoadoutData* loadout_ = nullptr;
    SaveDataStore* saveData_ = nullptr;
    WeaponShopHooks hooks_;
    const SpriteResourceSet* pictures_ = nullptr;
    std::shared_ptr<engine::RenderTexture> trialTexture_;
    std::vector<std::pair<int, int>> lockStates_;                   // gun id -> lock value, gun-table order
    std::vector<std::pair<int, GunAbilityConfigRow>> abilityRows_;  // one per gun id, table order
    std::map<int, std::map<int, GunUpgradeCostConfigRow>> upgradeCosts_;
    int selectedGunId_ = kDefaultGunId;
    int noticeGunId_ = -1;
    mutable std::set<int> reportedUnknown_;
    mutable bool reportedNoAutomatic_ = false;
};

}  // namespace game
