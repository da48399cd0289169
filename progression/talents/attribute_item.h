// progression/talents/attribute_item.h: one talent (attack, health, crit, coin bonus, shield): its level in
// PlayerData, its maximum from the first AttrMaxLv row and the value text of a level from the AttrLv rows.
// The talent panel's rows show these; the upgrade service raises them.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace game {

class PlayerData;

enum class AttributeKind { Attack = 0, Health = 1, Crit = 2, CoinBonus = 3, Shield = 4 };
inline constexpr int kAttributeKindCount = 5;

class AttributeItem {
public:
    explicit AttributeItem(PlayerData* player = nullptr) : player_(player) {}
    virtual ~AttributeItem() = default;
    AttributeItem(const AttributeItem&) = delete;
    AttributeItem& operator=(const AttributeItem&) = delete;

    void SetPlayerData(PlayerData* player) { player_ = player; }

    // Language-table id of the talent's name.
    [[nodiscard]] virtual int GetName() const { return 0; }
    [[nodiscard]] virtual AttributeKind GetAttributeId() const { return AttributeKind::Attack; }
    // Stores min(level, maximum).
    virtual void SetLevel(int /*level*/) {}
    // One level up unless at the maximum.
    virtual void LevelUp() {}
    [[nodiscard]] virtual int GetCurrentLevel() const { return 0; }
    [[nodiscard]] virtual int GetMaxLevel() const { return 0; }
    // The value of a level as shown ("12%" or a plain number); nullopt when the level has no row.
    [[nodiscard]] virtual std::optional<std::string> GetLevelValueText(int /*level*/) const { return {}; }

    [[nodiscard]] bool IsMaxLevel() const { return GetCurrentLevel() >= GetMaxLevel(); }
    [[nodiscard]] std::optional<std::string> GetCurrentValueText() const {
        return GetLevelValueText(GetCurrentLevel());
    }
    // "Lv.{n}" below the maximum; at the maximum the caller shows language text 22.
    [[nodiscard]] std::string GetLevelText() const;

    // TODO: the panel row's widgets (name and level texts, icon, max-level marks and the "maji1" restart).

protected:
    PlayerData* player_;  // not owned; set by the panel
};

// Double x 100 in the "en-US" number form followed by "%" (0.125 -> "12.5%").
[[nodiscard]] std::string FormatPercent(double value);
// A double as plain text ("150", "12.5").
[[nodiscard]] std::string FormatPlain(double value);

// Subclasses, one per talent.
class AttackAttributeItem;
class HpAttributeItem;
class CritAttributeItem;
class CoinBonusAttributeItem;
class ShieldAttributeItem;

// A talent's level and maximum read straight from the player data.
[[nodiscard]] int TalentLevel(const PlayerData& player, AttributeKind kind);
[[nodiscard]] int TalentMaxLevel(const PlayerData& player, AttributeKind kind);
[[nodiscard]] inline bool IsTalentMaxed(const PlayerData& player, AttributeKind kind) {
    return TalentLevel(player, kind) >= TalentMaxLevel(player, kind);
}

// The five items in AttributeKind order, bound to one PlayerData.
[[nodiscard]] std::array<std::unique_ptr<AttributeItem>, kAttributeKindCount> MakeAttributeItems(
    PlayerData* player);

}  // namespace game
