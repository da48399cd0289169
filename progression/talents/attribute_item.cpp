/*
 * Gives the five talents one common interface over the player's data: reading and raising a level,
 * its maximum and the text of its value. One template holds the logic and each talent class only
 * names its fields, so the items store no levels themselves and changes go straight into the
 * PlayerData they point to. TalentLevel and TalentMaxLevel read the same fields by kind, without
 * an item. The formatting functions turn table values into the shown text.
 */
#include "progression/talents/attribute_item.h"

#include <algorithm>

#include <fmt/format.h>

#include "battle/player/data/player_data.h"

namespace game {
namespace {

// What differs between the five talents: the level field, the maximum column, the value column, the form.
template <AttributeKind Kind, int NameId, int PlayerData::*Level, int AttributeMaxLevelConfigRow::*Max,
          double AttributeLevelConfigRow::*Value, bool Percent>
class TalentItem : public AttributeItem {
public:
    using AttributeItem::AttributeItem;
    [[nodiscard]] int GetName() const override { return NameId; }
    [[nodiscard]] AttributeKind GetAttributeId() const override { return Kind; }
    void SetLevel(int level) override {
        // Caps at the table's maximum: with a maximum of 20, setting 25 stores 20.
        if (player_ != nullptr) player_->*Level = std::min(level, GetMaxLevel());
    }
    void LevelUp() override {
        // Changes the level and nothing else, so any price has to be handled by the caller. At the
        // maximum or without a player it does nothing.
        if (player_ != nullptr && !IsMaxLevel()) ++(player_->*Level);
    }
    [[nodiscard]] int GetCurrentLevel() const override { return player_ != nullptr ? player_->*Level : 0; }
    [[nodiscard]] int GetMaxLevel() const override {
        // Read from the player's table on each call, so a reloaded table applies at once. Without
        // a player both level and maximum are 0.
        return player_ != nullptr ? player_->AttributeMaxLevels.*Max : 0;
    }
    // No value means there is no player or no table row for that level, which a caller can tell
    // apart from a real "0%". A caller asking for the level after the last one must expect it.
    [[nodiscard]] std::optional<std::string> GetLevelValueText(int level) const override {
        if (player_ == nullptr) return std::nullopt;
        const auto row = player_->AttributeLevels.find(level);
        if (row == player_->AttributeLevels.end()) return std::nullopt;
        const double value = row->second.*Value;
        return Percent ? FormatPercent(value) : FormatPlain(value);
    }
};

}  // namespace

class AttackAttributeItem final
    : public TalentItem<AttributeKind::Attack, 150, &PlayerData::AttackLevel,
                        &AttributeMaxLevelConfigRow::Attack, &AttributeLevelConfigRow::Attack, true> {
    using TalentItem::TalentItem;
};
// Health alone is shown as a plain number: 120 gives "120", where the other talents show a
// fraction such as 0.07 as "7%".
class HpAttributeItem final
    : public TalentItem<AttributeKind::Health, 151, &PlayerData::HpLevel, &AttributeMaxLevelConfigRow::Health,
                        &AttributeLevelConfigRow::Health, false> {
    using TalentItem::TalentItem;
};
class CritAttributeItem final
    : public TalentItem<AttributeKind::Crit, 152, &PlayerData::CritLevel, &AttributeMaxLevelConfigRow::Crit,
                        &AttributeLevelConfigRow::Crit, true> {
    using TalentItem::TalentItem;
};
class CoinBonusAttributeItem final
    : public TalentItem<AttributeKind::CoinBonus, 153, &PlayerData::CoinBonusLevel,
                        &AttributeMaxLevelConfigRow::CoinBonus, &AttributeLevelConfigRow::CoinBonus, true> {
    using TalentItem::TalentItem;
};
class ShieldAttributeItem final
    : public TalentItem<AttributeKind::Shield, 154, &PlayerData::ShieldLevel,
                        &AttributeMaxLevelConfigRow::Shield, &AttributeLevelConfigRow::Shield, true> {
    using TalentItem::TalentItem;
};

// The switch has no default, so compilers can warn when a new kind is not handled; the 0 after it
// covers values outside the enum. The fields must match those given to the talent classes above.
int TalentLevel(const PlayerData& player, AttributeKind kind) {
    switch (kind) {
        case AttributeKind::Attack:
            return player.AttackLevel;
        case AttributeKind::Health:
            return player.HpLevel;
        case AttributeKind::Crit:
            return player.CritLevel;
        case AttributeKind::CoinBonus:
            return player.CoinBonusLevel;
        case AttributeKind::Shield:
            return player.ShieldLevel;
    }
    return 0;
}

int TalentMaxLevel(const PlayerData& player, AttributeKind kind) {
    const AttributeMaxLevelConfigRow& max = player.AttributeMaxLevels;
    switch (kind) {
        case AttributeKind::Attack:
            return max.Attack;
        case AttributeKind::Health:
            return max.Health;
        case AttributeKind::Crit:
            return max.Crit;
        case AttributeKind::CoinBonus:
            return max.CoinBonus;
        case AttributeKind::Shield:
            return max.Shield;
    }
    return 0;
}

std::string AttributeItem::GetLevelText() const {
    return fmt::format("Lv.{}", GetCurrentLevel());
}

// Fifteen significant digits, so 0.07 x 100 shows "7", not the binary neighbour "7.000000000000001".
std::string FormatPercent(double value) {
    return FormatPlain(value * 100.0) + "%";
}

// The general format drops trailing zeros, so 120.0 gives "120" and 2.50 gives "2.5"; from 1e15
// upwards it changes to exponent form.
std::string FormatPlain(double value) {
    return fmt::format("{:.15g}", value);
}

// The items keep the bare pointer, so the player must outlive them; null is allowed and yields
// items that report level 0. The array order is attack, health, crit, coin bonus, shield.
std::array<std::unique_ptr<AttributeItem>, kAttributeKindCount> MakeAttributeItems(PlayerData* player) {
    return {std::make_unique<AttackAttributeItem>(player), std::make_unique<HpAttributeItem>(player),
            std::make_unique<CritAttributeItem>(player), std::make_unique<CoinBonusAttributeItem>(player),
            std::make_unique<ShieldAttributeItem>(player)};
}

}  // namespace game
