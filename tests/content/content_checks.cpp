// tests/content/content_checks.cpp: loading the tables and the small readers every check uses.
#include "tests/content/content_checks.h"

#include <fstream>
#include <sstream>

#include <fmt/format.h>

namespace content_checks {

using nlohmann::json;

// Each name is both the key of a table and the stem of its file: "Gun_cs_Config" is read from
// Gun_cs_Config.json.
const std::vector<std::string>& TableNames() {
    static const std::vector<std::string> kNames = {
        "Langu_cs_age",         "Scene_cs_Config",        "Level_cs_Config",       "LvReward_cs_Config",
        "Gun_cs_Config",        "Enemy_cs_Config",        "PlayerLevel_cs_Config", "Player_cs_Config",
        "Chapter_cs_Config",    "GunUse_cs_Config",       "Mission_cs_Config",     "LevelEnemy_cs_Config",
        "OnlineBox_cs_Config",  "SignIn_cs_Config",       "DiamondShop_cs_Config", "GoldReward_cs_Config",
        "Obs_cs_Config",        "AttrLv_cs_Config",       "AttrUpLv_cs_Config",    "AttrMaxLv_cs_Config",
        "GunAbility_cs_Config", "GunLvConsume_cs_Config", "BonusReward_cs_Config"};
    return kNames;
}

// A bad file does not end the load. It adds one entry to problems and the loop moves on, so a
// single run reports every table that failed.
Content Content::Load(const std::filesystem::path& dir, Problems& problems) {
    Content content;
    for (const std::string& name : TableNames()) {
        json& rows = content.tables_[name];
        // Set before the file is opened, so each early continue below leaves the table present as
        // an empty array.
        rows = json::array();
        const std::filesystem::path file = dir / (name + ".json");
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            problems.push_back(fmt::format("{}: file {} is missing or unreadable", At(name), file.string()));
            continue;
        }
        std::stringstream text;
        text << in.rdbuf();
        // The last argument turns exceptions off: bad text, an empty file included, comes back as
        // a discarded value to test for.
        json parsed = json::parse(text.str(), nullptr, false);
        if (parsed.is_discarded()) {
            problems.push_back(fmt::format("{}: {} is not valid JSON", At(name), file.string()));
            continue;
        }
        if (!parsed.is_array()) {
            problems.push_back(fmt::format("{}: the file must hold one JSON array", At(name)));
            continue;
        }
        rows = std::move(parsed);
    }
    return content;
}

// An unknown table gives a shared empty array, so callers can loop over the result without
// checking the name first.
const json& Content::Rows(std::string_view table) const {
    static const json kEmpty = json::array();
    const auto found = tables_.find(table);
    return found == tables_.end() ? kEmpty : found->second;
}

// Unlike Rows, this adds an unknown table, since the caller needs a real array to write into.
json& Content::MutableRows(std::string_view table) {
    const auto found = tables_.find(table);
    if (found != tables_.end()) return found->second;
    return tables_[std::string(table)] = json::array();
}

// Gives every message the same form, for example: Gun_cs_Config row 3 "x".
std::string At(std::string_view table, int row, std::string_view field) {
    return fmt::format("{} row {} \"{}\"", table, row, field);
}

std::string At(std::string_view table) {
    return fmt::format("{} (whole table)", table);
}

namespace {
// Returns a pointer into the row, valid only while the row is unchanged. A key holding JSON null
// still gives a non-null pointer; the readers' type checks turn that into their default.
const json* Field(const json& row, const char* key) {
    if (!row.is_object()) return nullptr;
    const auto found = row.find(key);
    return found == row.end() ? nullptr : &*found;
}
}  // namespace

// Reads through double and cuts towards zero, so 3.7 gives 3 and -3.7 gives -3. The number must
// fit an int. A missing or non-numeric field gives 0, which callers cannot tell from a stored 0.
int Int(const json& row, const char* key) {
    const json* v = Field(row, key);
    return v != nullptr && v->is_number() ? static_cast<int>(v->get<double>()) : 0;
}

double Num(const json& row, const char* key) {
    const json* v = Field(row, key);
    return v != nullptr && v->is_number() ? v->get<double>() : 0.0;
}

std::string Str(const json& row, const char* key) {
    const json* v = Field(row, key);
    return v != nullptr && v->is_string() ? v->get<std::string>() : std::string();
}

// An element of the wrong type becomes 0 instead of being dropped, so positions still match the
// source: [1, "x", 2.9] gives 1, 0, 2.
std::vector<int> Ints(const json& row, const char* key) {
    std::vector<int> out;
    const json* v = Field(row, key);
    if (v == nullptr || !v->is_array()) return out;
    for (const json& e : *v) out.push_back(e.is_number() ? static_cast<int>(e.get<double>()) : 0);
    return out;
}

std::vector<double> Nums(const json& row, const char* key) {
    std::vector<double> out;
    const json* v = Field(row, key);
    if (v == nullptr || !v->is_array()) return out;
    for (const json& e : *v) out.push_back(e.is_number() ? e.get<double>() : 0.0);
    return out;
}

// Keeps positions in the same way, with an empty string for a non-string: ["a", 5] gives "a" and
// "".
std::vector<std::string> Strs(const json& row, const char* key) {
    std::vector<std::string> out;
    const json* v = Field(row, key);
    if (v == nullptr || !v->is_array()) return out;
    for (const json& e : *v) out.push_back(e.is_string() ? e.get<std::string>() : std::string());
    return out;
}

}  // namespace content_checks
