/*
 * Holds the skins by id, tracks the selected one and sells or equips it for a player.
 * BuildSkinTable must run before the rest is useful; until then lookups give null and phases read
 * Locked. Buying goes through the phase check, the price check, the wallet, the bought flag and
 * the equipped id, and Commit then saves them together.
 */
#include "progression/skins/skin_shop_service.h"

#include <algorithm>

#include "battle/player/data/player_data.h"
#include "core/data/config_loader.h"
#include "core/data/global_state.h"
#include "core/data/level_progress_service.h"
#include "core/data/save_data_store.h"
#include "core/data/wallet_service.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"

namespace game {

void SkinShopService::BuildSkinTable(const ConfigLoader& config, SaveDataStore& saveData) {
    saveData_ = &saveData;
    // A rebuild destroys the old SkinData, so pointers and row references handed out earlier
    // become invalid. The selected id is kept.
    skins_.clear();
    ids_.clear();
    for (const SkinConfigRow& row : config.SkinRows()) {
        std::unique_ptr<SkinData> skin = SkinDataFactory::Create(row.Id);
        if (!skin) {
            engine::Log::Warn("skins: skin id {} has no skin kind (1, 2 or 3); it is left out", row.Id);
            continue;
        }
        if (skins_.contains(row.Id)) {
            engine::Log::Warn("skins: skin id {} is listed twice; the first row counts", row.Id);
            continue;
        }
        skin->LoadRow(row, saveData);
        skins_.emplace(row.Id, std::move(skin));
        ids_.push_back(row.Id);
    }
}

int SkinShopService::GetPreviousSkinId() const {
    if (ids_.empty()) return selectedSkinId_;
    const int last = *std::max_element(ids_.begin(), ids_.end());
    // Steps by id number, not by table position: with ids 1, 2 and 3, going back from 1 gives 3,
    // and from 3 gives 2.
    return selectedSkinId_ <= 1 ? last : selectedSkinId_ - 1;
}

int SkinShopService::GetNextSkinId() const {
    if (ids_.empty()) return selectedSkinId_;
    const int last = *std::max_element(ids_.begin(), ids_.end());
    return selectedSkinId_ < last ? selectedSkinId_ + 1 : 1;
}

const SkinConfigRow& SkinShopService::GetSelectedSkinConfig() const {
    if (SkinData* skin = GetSelectedSkinData()) return skin->GetRow();
    engine::Log::Error("没有皮肤配置，皮肤id:{}", selectedSkinId_);
    // Ids are added together with their skins, so this lookup cannot fail; the static empty row
    // serves a table with no skins and keeps the returned reference valid.
    if (!ids_.empty()) return skins_.at(ids_.front())->GetRow();
    static const SkinConfigRow empty;
    return empty;
}

SkinData* SkinShopService::GetSkinData(int id) const {
    const auto found = skins_.find(id);
    return found != skins_.end() ? found->second.get() : nullptr;
}

SkinData* SkinShopService::GetSelectedSkinData() const {
    return GetSkinData(selectedSkinId_);
}

SkinPhase SkinShopService::GetPhase(int id, const PlayerData& player) const {
    SkinData* skin = GetSkinData(id);
    // An unknown id reads as Locked, which neither buying nor equipping accepts.
    return skin != nullptr ? skin->GetPhase(ReachedLevel(), player.GetChosenSkinId()) : SkinPhase::Locked;
}

int SkinShopService::ReachedLevel() const {
    return hooks_.reachedLevel ? hooks_.reachedLevel() : LevelProgressService::Instance().GetLevel();
}

bool SkinShopService::CanBuyAnySkin() const {
    const int level = ReachedLevel();
    return std::any_of(skins_.begin(), skins_.end(), [&](const auto& entry) {
        const SkinData& skin = *entry.second;
        // With 100 diamonds, an unlocked skin priced 100 counts and one at 101 does not.
        return skin.GetId() != 1 && !skin.IsBought() && skin.IsUnlockedAt(level) &&
               skin.GetRow().Price <= GlobalState::Diamonds;
    });
}

SkinBuyResult SkinShopService::BuySelectedSkin(PlayerData& player) {
    SkinData* skin = GetSelectedSkinData();
    // The phase is checked here as well as by the buttons: a locked or owned skin is never charged.
    if (skin == nullptr || GetPhase(skin->GetId(), player) != SkinPhase::Buyable)
        return SkinBuyResult::NotBuyable;
    const int price = skin->GetRow().Price;
    // Both refusals return before anything changes, so a failed attempt leaves wallet, flag and
    // equipped skin as they were.
    if (GlobalState::Diamonds < price) return SkinBuyResult::NotEnough;
    WalletService::Instance().SpendDiamonds(price, "buySkin");
    skin->MarkBought();
    player.SetSkinId(skin->GetId());
    Commit(player);
    return SkinBuyResult::Bought;
}

bool SkinShopService::EquipSelectedSkin(PlayerData& player) {
    const SkinPhase phase = GetPhase(selectedSkinId_, player);
    // Equipped is accepted too, so equipping the same skin again returns true.
    if (phase != SkinPhase::Owned && phase != SkinPhase::Equipped) return false;
    player.SetSkinId(selectedSkinId_);
    player.Save();
    return true;
}

void SkinShopService::Commit(PlayerData& player) {
    if (saveData_ != nullptr) saveData_->SetDiamonds(GlobalState::Diamonds);
    player.Save();
    // Runs last, after the balance and the player are stored, so one write covers both. A failure
    // is only logged, and BuySelectedSkin still returns Bought.
    const bool saved = hooks_.commitSave ? hooks_.commitSave() : engine::Preferences().Save();
    if (!saved) engine::Log::Warn("skins: the purchase could not be written yet; it stays in memory");
}

}  // namespace game
