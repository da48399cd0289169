// tests/content/content_checks.h: reads the game's JSON tables and lists every rule they break.
// Each problem names the table, the row index and the field, so a designer can find it at once.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace content_checks {

using Problems = std::vector<std::string>;

// The 23 tables keyed by table name; each value is the table's JSON array.
class Content {
public:
    // Reads every table file "<name>.json" under dir; unreadable or malformed files are listed in problems
    // and leave an empty table behind.
    static Content Load(const std::filesystem::path& dir, Problems& problems);

    [[nodiscard]] const nlohmann::json& Rows(std::string_view table) const;  // empty array when absent
    nlohmann::json& MutableRows(std::string_view table);                     // for tests that break data

private:
    std::map<std::string, nlohmann::json, std::less<>> tables_;
};

// The table names in load order.
const std::vector<std::string>& TableNames();

Problems CheckSchema(const Content& content);     // exact keys and JSON types of every row
Problems CheckLevels(const Content& content);     // levels, level enemies, rewards, scenes, chapters, bosses
Problems CheckEnemies(const Content& content);    // enemy rows the wave planner and the spawner can ask for
Problems CheckGuns(const Content& content);       // guns, abilities, upgrade costs, trials
Problems CheckPlayer(const Content& content);     // skins, talents, player levels
Problems CheckMenus(const Content& content);      // missions, sign-in, boxes, shops, rewards, obstacles
Problems CheckLanguage(const Content& content);   // the language table and its format placeholders
Problems CheckShowcases(const Content& content);  // gun, skin and roulette templates the shops load

// Helpers shared by the check files.
std::string At(std::string_view table, int row, std::string_view field);  // "T row 3 \"field\""
std::string At(std::string_view table);                                   // "T (whole table)"
int Int(const nlohmann::json& row, const char* key);                      // 0 when absent or not a number
double Num(const nlohmann::json& row, const char* key);
std::string Str(const nlohmann::json& row, const char* key);
std::vector<int> Ints(const nlohmann::json& row, const char* key);
std::vector<double> Nums(const nlohmann::json& row, const char* key);
std::vector<std::string> Strs(const nlohmann::json& row, const char* key);

}  // namespace content_checks
