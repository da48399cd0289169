// progression/skins/skin_data.h: one skin row with its ownership (saved per skin) and its shop phase.
#pragma once

#include <memory>

#include "core/data/config_rows.h"

namespace game {

class SaveDataStore;

// Shop phase of a skin: what its buttons offer.
enum class SkinPhase { Locked = 0, Buyable = 1, Owned = 2, Equipped = 3 };

class SkinData {
public:
    virtual ~SkinData() = default;
    SkinData(const SkinData&) = delete;
    SkinData& operator=(const SkinData&) = delete;

    // Copies the row whose id equals this skin's kind; the store is not owned.
    void LoadRow(const SkinConfigRow& row, SaveDataStore& saveData);

    // The bought flag, "SkinToGameBuy" + id.
    [[nodiscard]] virtual bool IsBought() const;
    // The starter skin is owned from its first query on (and its bought flag stored then).
    virtual bool IsStarterOwned() { return false; }
    void MarkBought();

    // Locked while the unlock level is at least the reached level; then owned or buyable, equipped when the
    // player's skin id is this one.
    [[nodiscard]] SkinPhase GetPhase(int reachedLevel, int equippedSkinId);
    [[nodiscard]] bool IsUnlockedAt(int level) const { return row_.UnlockLevel < level; }
    [[nodiscard]] bool IsSkin(int id) const { return id_ == id; }
    [[nodiscard]] int GetId() const { return id_; }
    [[nodiscard]] int GetKind() const { return kind_; }
    [[nodiscard]] const SkinConfigRow& GetRow() const { return row_; }

protected:
    explicit SkinData(int kind) : kind_(kind) {}

    SaveDataStore* saveData_ = nullptr;
    SkinConfigRow row_;
    int id_ = 0;
    int kind_ = 0;
};

class StarterSkinData final : public SkinData {
public:
    StarterSkinData() : SkinData(1) {}
    bool IsStarterOwned() override;
};

class SkinType2Data final : public SkinData {
public:
    SkinType2Data() : SkinData(2) {}
};

class SkinType3Data final : public SkinData {
public:
    SkinType3Data() : SkinData(3) {}
};

struct SkinDataFactory {
    // Kinds 1, 2 and 3; any other kind has no skin data (null).
    [[nodiscard]] static std::unique_ptr<SkinData> Create(int kind);
};

}  // namespace game
