// progression/skins/skin_shop_service.h: one SkinData per skin row, the selected skin, browsing, the badge
// check and buying with diamonds (wallet and bought flag saved in one step).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "core/framework/singleton.h"
#include "progression/skins/skin_data.h"

namespace game {

class ConfigLoader;
class PlayerData;
class SaveDataStore;

enum class SkinBuyResult { Bought, NotEnough, NotBuyable };

struct SkinShopHooks {
    std::function<int()> reachedLevel;  // LevelProgressService::GetLevel while unset
    std::function<bool()> commitSave;   // writes the preferences file; engine::Preferences().Save()
};

class SkinShopService : public Singleton<SkinShopService> {
public:
    // One SkinData per skin row in table order (kind = row id); a row of another id is logged and skipped.
    void BuildSkinTable(const ConfigLoader& config, SaveDataStore& saveData);
    void SetHooks(SkinShopHooks hooks) { hooks_ = std::move(hooks); }

    [[nodiscard]] int GetSelectedSkinId() const { return selectedSkinId_; }
    void SelectSkin(int id) { selectedSkinId_ = id; }
    // Browsing wraps: previous of the first id is the last, next of the last is the first.
    [[nodiscard]] int GetPreviousSkinId() const;
    [[nodiscard]] int GetNextSkinId() const;

    // The selected skin's row; the first row, logged, when it has none.
    [[nodiscard]] const SkinConfigRow& GetSelectedSkinConfig() const;
    [[nodiscard]] SkinData* GetSelectedSkinData() const;
    [[nodiscard]] SkinData* GetSkinData(int id) const;
    [[nodiscard]] SkinPhase GetPhase(int id, const PlayerData& player) const;

    // Badge: some skin other than the starter is not bought, unlocked, and priced within the diamonds.
    [[nodiscard]] bool CanBuyAnySkin() const;
    // Buys and equips the selected skin when it is buyable now (phase 1) and the diamonds cover its price;
    // the wallet, the bought flag and the equipped skin are saved together. A repeat is refused.
    SkinBuyResult BuySelectedSkin(PlayerData& player);
    // Equips the selected skin when it is owned.
    bool EquipSelectedSkin(PlayerData& player);

    // TODO: the skin showcase (template under scene layer 70, "Skin/parent" with its rotator, "Gun/parent",
    // "ShowSkinCamera" drawing into a 1024x1024 texture, gun mounting with a generation token).

private:
    friend class Singleton<SkinShopService>;
    SkinShopService() = default;

    [[nodiscard]] int ReachedLevel() const;
    void Commit(PlayerData& player);

    SaveDataStore* saveData_ = nullptr;
    SkinShopHooks hooks_;
    std::map<int, std::unique_ptr<SkinData>> skins_;  // by kind (= id)
    std::vector<int> ids_;                            // table order
    int selectedSkinId_ = 1;
};

}  // namespace game
