/*
 * Finds the level and enemy rows for a battle and applies per-level overrides on top of them. Init
 * groups level ids by chapter and parses the override texts; afterwards the battle getters go
 * through BattlePosition, which turns the player's progress into a table position. Once the
 * reached level hits the end of the table, a randomly drawn offset picks one of the last rows and
 * is kept in lateRowOffset_, so the level, enemy and factor look-ups agree until it is reset. The
 * level table must be filled before Init.
 */
#include "core/data/level_config_service.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "core/data/config_loader.h"
#include "core/data/global_state.h"
#include "core/data/level_progress_service.h"
#include "core/data/prefs_store.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/time/time.h"

namespace game {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Accepts text only when the number fills it completely. As an int, "4" passes while "4x" and
// "0.5" fail, because from_chars stops before the end. It does not skip leading blanks itself,
// hence the trim.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
    text = Trim(text);
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, out);
    return res.ec == std::errc{} && res.ptr == end;
}

// One parser for the four maps: the value type decides between "0.5" and "4".
template <class V>
void ParseOverrides(std::string_view what, std::string_view text, std::map<int, V>& into) {
    // Takes one item per round: "1:4,2:6" gives "1:4" and leaves "2:6". Without a comma the rest
    // becomes empty, which ends the loop.
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        // Blank items, such as the middle one in "1:4,,2:6", are passed over without a warning.
        if (Trim(item).empty()) continue;
        const std::size_t colon = item.find(':');
        int level = 0;
        V value{};
        if (colon == std::string_view::npos || !ParseWhole(item.substr(0, colon), level) ||
            !ParseWhole(item.substr(colon + 1), value)) {
            engine::Log::Warn("levels: {} override item \"{}\" is not level:value; skipped", what,
                              ExcerptForLog(item));
            continue;
        }
        into.emplace(level, value);  // a repeated level keeps its first value
    }
}

}  // namespace

void LevelConfigService::Init() {
    // Cleared first so that a second Init does not list each level twice.
    chapterLevels_.clear();
    for (const LevelConfigRow& row : ConfigLoader::Instance().LevelRows()) {
        chapterLevels_[row.ChapterId].push_back(row.LevelId);
    }
    LoadRemoteOverrides();
}

void LevelConfigService::LoadRemoteOverrides() {
    // Without a source, the struct's own member defaults are the texts.
    const LevelOverrideTexts texts = overrideSource_ ? overrideSource_() : LevelOverrideTexts{};
    SetHpOverrides(texts.hp);
    SetAttackOverrides(texts.attack);
    SetEnemyMinOverrides(texts.enemyMin);
    SetEnemyMaxOverrides(texts.enemyMax);
}

// Counts back from the end of the table: with 50 rows and offset 3 the position is 47, the 48th
// row. The inner min keeps short tables in range, so 5 rows with offset 8 give position 0. The
// count must be above 0 for the result to be a usable index.
int LevelConfigService::LatePosition(int count) {
    if (lateRowOffset_ < 1 || lateRowOffset_ > 10) {
        // Drawn once and kept, so every retry of the newest level plays the same late row.
        if (engine::World::Current() != nullptr) {
            lateRowOffset_ = engine::Rng().Range(1, 11);
        } else {
            static engine::Random fallback;
            lateRowOffset_ = fallback.Range(1, 11);
        }
    }
    return std::max(0, count - std::min(lateRowOffset_, count));
}

int LevelConfigService::BattlePosition() {
    const int count = static_cast<int>(ConfigLoader::Instance().LevelRows().size());
    if (count == 0) return -1;
    // GetLevel is capped at count, so this is false as soon as the last level is reached: with 50
    // rows, a reached level of 50 or more takes the late row and the selected level is not
    // consulted.
    if (LevelProgressService::Instance().GetLevel() < count) {
        const int selected = LevelProgressService::Instance().GetSelectedLevel();
        if (selected < 1 || selected > count) {
            engine::Log::Warn("levels: selected level {} is outside the {} level rows; clamped", selected,
                              count);
        }
        return std::clamp(selected - 1, 0, count - 1);
    }
    return LatePosition(count);
}

LevelConfigRow LevelConfigService::GetLevelConfig() {
    const auto& rows = ConfigLoader::Instance().LevelRows();
    const int at = BattlePosition();
    if (at < 0) {
        engine::Log::Warn("levels: the level table is empty; using a blank level row");
        return {};
    }
    return rows[static_cast<std::size_t>(at)];
}

LevelEnemyConfigRow LevelConfigService::GetLevelEnemyConfig() {
    const auto& rows = ConfigLoader::Instance().LevelEnemyRows();
    const int at = BattlePosition();
    if (at < 0 || rows.empty()) {
        engine::Log::Warn("levels: no level-enemy row for the battle; using a blank row");
        return {};
    }
    // A shorter level-enemy table gives its last row rather than reading past its end.
    return rows[static_cast<std::size_t>(std::min(at, static_cast<int>(rows.size()) - 1))];
}

// Looks at the given level alone, not at the player's progress. Past the end it shares the drawn
// offset with the battle, so both name the same late row.
LevelConfigRow LevelConfigService::GetLevelConfigFor(int level) {
    const auto& rows = ConfigLoader::Instance().LevelRows();
    const int count = static_cast<int>(rows.size());
    if (count == 0) {
        engine::Log::Warn("levels: the level table is empty; using a blank level row");
        return {};
    }
    if (level >= 1 && level <= count) return rows[static_cast<std::size_t>(level - 1)];
    if (level < 1) return rows.front();  // no level before the first
    return rows[static_cast<std::size_t>(LatePosition(count))];
}

bool LevelConfigService::IsBossLevel() {
    if (GlobalState::GameMode == GameModeKind::SideMode) return false;
    return GetLevelConfig().BossEnemyId != 0;
}

float LevelConfigService::GetHpFactor() {
    const LevelConfigRow row = GetLevelConfig();
    // Keyed by the row's own level id, not the selected level, so a late row uses the override
    // written for that row.
    const auto it = hpOverrides_.find(row.LevelId);
    return it != hpOverrides_.end() ? it->second : static_cast<float>(row.HealthRate);
}

float LevelConfigService::GetAttackFactor() {
    const LevelConfigRow row = GetLevelConfig();
    const auto it = attackOverrides_.find(row.LevelId);
    return it != attackOverrides_.end() ? it->second : static_cast<float>(row.AttackRate);
}

int LevelConfigService::GetEnemyMinOverride(int level) const {
    const auto it = enemyMinOverrides_.find(level);
    return it != enemyMinOverrides_.end() ? it->second : 0;
}

int LevelConfigService::GetEnemyMaxOverride(int level) const {
    const auto it = enemyMaxOverrides_.find(level);
    return it != enemyMaxOverrides_.end() ? it->second : 0;
}

void LevelConfigService::SetHpOverrides(std::string_view text) {
    ParseOverrides("HP", text, hpOverrides_);
}
void LevelConfigService::SetAttackOverrides(std::string_view text) {
    ParseOverrides("attack", text, attackOverrides_);
}
void LevelConfigService::SetEnemyMinOverrides(std::string_view text) {
    ParseOverrides("enemy minimum", text, enemyMinOverrides_);
}
void LevelConfigService::SetEnemyMaxOverrides(std::string_view text) {
    ParseOverrides("enemy maximum", text, enemyMaxOverrides_);
}

std::vector<int> LevelConfigService::GetChapterLevels(int chapterId) const {
    const auto it = chapterLevels_.find(chapterId);
    return it != chapterLevels_.end() ? it->second : std::vector<int>{};
}

// overrideSource_ stays installed, so a later Init reads its texts again.
void LevelConfigService::ClearForTests() {
    chapterLevels_.clear();
    hpOverrides_.clear();
    attackOverrides_.clear();
    enemyMinOverrides_.clear();
    enemyMaxOverrides_.clear();
    lateRowOffset_ = -1;
}

}  // namespace game
