// core/data/level_config_service.h: the level row and level-enemy row of the battle, the remote per-level
// overrides of enemy strength and count, the boss-level test and the chapters' level lists.
// Every positional look-up is clamped to its table, so no selected level can read past the end.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/config_rows.h"
#include "core/framework/singleton.h"

namespace game {

// The four per-level override texts ("level:value,..."), with what the game uses when the remote
// configuration has none.
struct LevelOverrideTexts {
    std::string hp = "1:1";
    std::string attack = "1:0.5";
    std::string enemyMin = "1:4";
    std::string enemyMax = "1:4";
};

class LevelConfigService : public Singleton<LevelConfigService> {
public:
    // Builds the chapter map from the level table, then loads the overrides.
    void Init();
    // Hands the four override texts (from the source, else the defaults) to the setters below.
    void LoadRemoteOverrides();
    // Where the texts come from: the remote configuration installs itself here.
    void SetOverrideTextSource(std::function<LevelOverrideTexts()> source) {
        overrideSource_ = std::move(source);
    }

    // The battle's rows (copies): the selected level's row, or a drawn late row once the reached level is at
    // or beyond the table's end. An empty table gives a zero row and a warning.
    [[nodiscard]] LevelConfigRow GetLevelConfig();
    [[nodiscard]] LevelEnemyConfigRow GetLevelEnemyConfig();
    // The row of a given level (level map nodes, bullets, damage): its own row, or the late row past the end.
    [[nodiscard]] LevelConfigRow GetLevelConfigFor(int level);
    // False in the side mode; otherwise whether the battle's row names a boss.
    [[nodiscard]] bool IsBossLevel();

    // Enemy HP and attack factors of the battle's row: the override of its level id, else the row's rate.
    [[nodiscard]] float GetHpFactor();
    [[nodiscard]] float GetAttackFactor();
    // Remote enemy counts of a level; 0 when none.
    [[nodiscard]] int GetEnemyMinOverride(int level) const;
    [[nodiscard]] int GetEnemyMaxOverride(int level) const;

    // "level:value" items separated by ","; an item without ":" or with a bad number is skipped (logged),
    // and a level given twice keeps its first value.
    void SetHpOverrides(std::string_view text);
    void SetAttackOverrides(std::string_view text);
    void SetEnemyMinOverrides(std::string_view text);
    void SetEnemyMaxOverrides(std::string_view text);

    // Level ids of a chapter in table order; empty for an unknown chapter.
    [[nodiscard]] std::vector<int> GetChapterLevels(int chapterId) const;
    void ResetLateRowOffset() { lateRowOffset_ = -1; }
    [[nodiscard]] int LateRowOffset() const { return lateRowOffset_; }

    // Tests: forget the overrides and chapters.
    void ClearForTests();

private:
    friend class Singleton<LevelConfigService>;
    LevelConfigService() = default;

    // Position in the level table of the battle's row; -1 when the table is empty.
    int BattlePosition();
    int LatePosition(int count);

    std::function<LevelOverrideTexts()> overrideSource_;
    std::map<int, std::vector<int>> chapterLevels_;
    std::map<int, float> hpOverrides_;
    std::map<int, float> attackOverrides_;
    std::map<int, int> enemyMinOverrides_;
    std::map<int, int> enemyMaxOverrides_;
    int lateRowOffset_ = -1;  // 1..10 once drawn
};

}  // namespace game
