/*
 * Combines a skin's config row with its saved bought flag to work out the shop phase. LoadRow must
 * come first: before it there is no store, so a skin reads as not bought and MarkBought does
 * nothing.
 */
#include "progression/skins/skin_data.h"

#include "core/data/save_data_store.h"

namespace game {

void SkinData::LoadRow(const SkinConfigRow& row, SaveDataStore& saveData) {
    saveData_ = &saveData;
    row_ = row;
    id_ = row.Id;
}

bool SkinData::IsBought() const {
    return saveData_ != nullptr && saveData_->GetSkinBought(id_);
}

void SkinData::MarkBought() {
    if (saveData_ != nullptr) saveData_->SetSkinBought(id_, true);
}

SkinPhase SkinData::GetPhase(int reachedLevel, int equippedSkinId) {
    // The level is tested before ownership, and strictly: with UnlockLevel 5, level 5 is still
    // Locked and level 6 is not.
    if (!IsUnlockedAt(reachedLevel)) return SkinPhase::Locked;
    // The starter query comes first: it stores the starter's bought flag on its first call.
    if (IsStarterOwned() || IsBought()) return equippedSkinId == id_ ? SkinPhase::Equipped : SkinPhase::Owned;
    return SkinPhase::Buyable;
}

bool StarterSkinData::IsStarterOwned() {
    if (!IsBought()) MarkBought();
    return true;
}

std::unique_ptr<SkinData> SkinDataFactory::Create(int kind) {
    switch (kind) {
        case 1:
            return std::make_unique<StarterSkinData>();
        case 2:
            return std::make_unique<SkinType2Data>();
        case 3:
            return std::make_unique<SkinType3Data>();
        default:
            return nullptr;
    }
}

}  // namespace game
