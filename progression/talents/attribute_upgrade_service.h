// progression/talents/attribute_upgrade_service.h: the talent upgrade's rules and the state that outlives
// the panel: the cost of the next upgrade, the weighted roll of the talent raised, the one free upgrade by
// video per battle and the pity counter. Payment and the raised level are saved in one step.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <utility>

#include "core/data/config_rows.h"
#include "core/framework/singleton.h"
#include "progression/talents/attribute_item.h"

namespace engine {
class Random;
}

namespace game {

class PlayerData;
class SaveDataStore;

// Outcome of an upgrade request; only Upgraded changed a balance or a level.
enum class TalentUpgradeResult { Upgraded, NotEnoughGold, NoFreeVideo, VideoFailed, NothingToRaise };

struct TalentUpgrade {
    TalentUpgradeResult result = TalentUpgradeResult::NothingToRaise;
    std::optional<AttributeKind> raised;  // set when upgraded
    int newLevel = 0;                     // the raised talent's level after the upgrade
};

struct AttributeUpgradeHooks {
    std::function<bool()> commitSave;     // writes the preferences file; engine::Preferences().Save()
    std::function<bool()> isNewestLevel;  // LevelProgressService::IsChallengingNewestLevel while unset
    std::function<void()> countMission;   // the daily mission AttributeUpgrade; nothing while unset
};

class AttributeUpgradeService : public Singleton<AttributeUpgradeService> {
public:
    static constexpr int kUpgradeCountCap = 210;
    static constexpr int kBonusBaseChance = 15;

    // Reads the pity counter and the free-video flag; the store is not owned.
    void Init(SaveDataStore& saveData);
    void Save();
    void SetHooks(AttributeUpgradeHooks hooks) { hooks_ = std::move(hooks); }

    [[nodiscard]] int GetPityCounter() const { return pityCounter_; }
    [[nodiscard]] bool FreeAdUpgradeAllowed() const { return freeAdUpgrade_; }
    // Every battle start offers one free upgrade again.
    void OnBattleStart() { freeAdUpgrade_ = true; }
    // After each battle on the newest level: a win lowers the counter (not below 0), a loss raises it.
    void UpdatePityCounter(bool isWin);
    void ResetPityCounter() { pityCounter_ = 0; }

    // Sum of the five talent levels, capped at 210: the row key of the next upgrade is this + 1.
    [[nodiscard]] static int GetUpgradeCount(const PlayerData& player);
    [[nodiscard]] static int GetUncappedUpgradeCount(const PlayerData& player);
    // M: the UpgradeCount of the row keyed (number of rows - 1); 0 without such a row.
    [[nodiscard]] static int GetMaxUpgradeCount(const PlayerData& player);
    // The row keyed min(n + 1, M); null when the table lacks it.
    [[nodiscard]] static const AttributeUpgradeConfigRow* GetCurrentRow(const PlayerData& player);
    // Gold cost of the next upgrade; -1 without a row.
    [[nodiscard]] static int GetUpgradeCost(const PlayerData& player);
    // Every talent at its maximum.
    [[nodiscard]] static bool AreAllMaxed(const PlayerData& player);
    // The badge: the uncapped sum below M, and gold for the row keyed sum + 1 or the free video.
    [[nodiscard]] bool CanUpgrade(const PlayerData& player) const;

    // The current row's weights, with every talent at its maximum counted as 0.
    [[nodiscard]] static std::array<int, kAttributeKindCount> GetRowWeights(const PlayerData& player);
    // The talent to raise: weighted over the non-max talents with weight > 0; when all of those weights are
    // 0, even odds among the non-max talents; nullopt when every talent is at its maximum.
    [[nodiscard]] static std::optional<AttributeKind> RollAttribute(const PlayerData& player,
                                                                    engine::Random& random);

    // Pays the cost in gold and raises the rolled talent. Refused before paying when gold is short, every
    // talent is at its maximum or the upgrade count has reached M.
    TalentUpgrade UpgradeWithGold(PlayerData& player, engine::Random& random);
    // A finished video: raises the rolled talent when `rewarded` and the free flag is still set (a
    // duplicate completion is refused), clearing the flag.
    TalentUpgrade UpgradeWithVideo(PlayerData& player, bool rewarded, engine::Random& random);

    // TODO: the roulette object (template load under scene layer 70, its camera's 1024x1024 texture).

private:
    friend class Singleton<AttributeUpgradeService>;
    AttributeUpgradeService() = default;

    [[nodiscard]] bool CanStart(const PlayerData& player) const;
    TalentUpgrade Raise(PlayerData& player, AttributeKind kind);
    void Commit(PlayerData& player);

    SaveDataStore* saveData_ = nullptr;
    AttributeUpgradeHooks hooks_;
    int pityCounter_ = 0;
    bool freeAdUpgrade_ = true;
};

}  // namespace game
