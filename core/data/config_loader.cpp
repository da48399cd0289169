/*
 * Turns the JSON text of each configuration table into a typed vector of rows and tells the caller
 * when all tables have ended. Init asks the text source for one table after another; each
 * completion goes through OnTableText to ParseTable, and EndTable counts the result and fires the
 * callback at the last one. Names, row types and row vectors share one index, so a position found
 * by name also selects the type to parse and the slot to fill. The text source has to be set
 * before Init, and completions may arrive in any order, even while Init is still running.
 */
#include "core/data/config_loader.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "core/data/config_fields.h"
#include "engine/core/log.h"

namespace game {
namespace {

using nlohmann::json;

constexpr std::string_view kAssetPrefix = "Assets.Pro_ca_ject.GameJson.";
constexpr std::string_view kAssetSuffix = ".json";

// The library's own type name is "number" for 3 and 3.5 alike, so the two are told apart here;
// otherwise an error could read "expected an integer, found number".
std::string_view TypeName(const json& j) {
    if (j.is_number_integer()) return "an integer";
    if (j.is_number_float()) return "a fractional number";
    return j.type_name();
}

// Each reader fills `out` and returns true, or leaves a reason in `why`.
bool ReadValue(const json& j, int& out, std::string& why) {
    if (j.is_number_integer()) {
        // Unsigned values are compared as unsigned: 18446744073709551615 read as a signed 64-bit
        // value would become -1 and pass the range check.
        const bool fits =
            j.is_number_unsigned()
                ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                : j.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                      j.get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) {
            why = "an integer outside the 32-bit range";
            return false;
        }
        out = j.get<int>();
        return true;
    }
    // Exporters sometimes write whole numbers as 3.0; that is still the integer 3, while 3.5 is an error.
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // The range is checked before the cast because casting a double that does not fit in an
        // int is undefined behaviour.
        if (std::trunc(d) == d && d >= std::numeric_limits<int>::min() &&
            d <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(d);
            return true;
        }
    }
    why = "expected an integer, found " + std::string(TypeName(j));
    return false;
}

bool ReadValue(const json& j, double& out, std::string& why) {
    // Integers are accepted too, so a column of doubles may hold 7 as well as 7.5.
    if (j.is_number()) {
        out = j.get<double>();
        return true;
    }
    why = "expected a number, found " + std::string(TypeName(j));
    return false;
}

bool ReadValue(const json& j, std::string& out, std::string& why) {
    if (j.is_string()) {
        out = j.get<std::string>();
        return true;
    }
    why = "expected a string, found " + std::string(TypeName(j));
    return false;
}

// Reads element by element through the overload for T, so the same strictness applies inside
// lists. Unlike a null field, a null element is an error. On failure `out` keeps the elements
// before the bad one, so the caller must discard it.
template <class T>
bool ReadValue(const json& j, std::vector<T>& out, std::string& why) {
    if (!j.is_array()) {
        why = "expected an array, found " + std::string(TypeName(j));
        return false;
    }
    out.clear();
    out.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        T element{};
        if (!ReadValue(j[i], element, why)) {
            // Prefixes the position, counted from 0: a string in third place of an int list gives
            // "element 2: expected an integer, found string".
            why = "element " + std::to_string(i) + ": " + why;
            return false;
        }
        out.push_back(std::move(element));
    }
    return true;
}

// All or nothing: one bad row discards the whole table, so callers never see a partial one. An
// empty array is valid and gives zero rows. Keys that no field asks for are ignored.
template <class Row>
std::optional<std::vector<Row>> ParseRows(std::string_view table, std::string_view text) {
    // With exceptions turned off, malformed text comes back as a discarded value, which has to be
    // tested before anything else is read from it.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        engine::Log::Error("config: table '{}' is not valid JSON", table);
        return std::nullopt;
    }
    if (!doc.is_array()) {
        engine::Log::Error("config: table '{}' is {}, not an array of rows", table, TypeName(doc));
        return std::nullopt;
    }
    std::vector<Row> rows;
    rows.reserve(doc.size());
    for (std::size_t r = 0; r < doc.size(); ++r) {
        const json& object = doc[r];
        if (!object.is_object()) {
            engine::Log::Error("config: table '{}' row {} is {}, not an object", table, r, TypeName(object));
            return std::nullopt;
        }
        Row row{};
        bool ok = true;
        std::apply(
            [&](const auto&... field) {
                // Stops at the first bad field: one line names the table, the row and the key.
                ((ok = ok &&
                       [&] {
                           const auto it = object.find(field.key);
                           if (it == object.end() || it->is_null())
                               return true;  // missing: stays zero or empty
                           std::string why;
                           if (ReadValue(*it, row.*field.member, why)) return true;
                           engine::Log::Error("config: table '{}' row {} field \"{}\": {}", table, r,
                                              field.key, why);
                           return false;
                       }()),
                 ...);
            },
            ConfigRowFields<Row>::kFields);
        if (!ok) return std::nullopt;
        rows.push_back(std::move(row));
    }
    return rows;
}

template <class Row>
std::vector<std::string_view> KeysOfRow() {
    std::vector<std::string_view> keys;
    std::apply([&](const auto&... field) { (keys.push_back(field.key), ...); },
               ConfigRowFields<Row>::kFields);
    return keys;
}

// Exact, case-sensitive match; the result is the load position used for every per-table array and
// for the tuple of row vectors.
std::optional<std::size_t> IndexOf(std::string_view tableName) {
    for (std::size_t i = 0; i < kConfigTableCount; ++i) {
        if (kConfigTableNames[i] == tableName) return i;
    }
    return std::nullopt;
}

template <class F, std::size_t... I>
void VisitIndex(std::size_t index, F&& f, std::index_sequence<I...>) {
    (void)((index == I ? (f(std::integral_constant<std::size_t, I>{}), true) : false) || ...);
}

template <class F>
void VisitIndex(std::size_t index, F&& f) {
    VisitIndex(index, std::forward<F>(f), std::make_index_sequence<kConfigTableCount>{});
}

}  // namespace

ConfigTextSource MakeFolderConfigSource(std::filesystem::path folder) {
    // Calls `done` before returning, so with this source Init finishes all tables, callback
    // included, before it returns. Only the table name is used; the asset path and owner play no
    // part.
    return [folder = std::move(folder)](const ConfigTableRequest& request, ConfigTextDone done) {
        std::ifstream in(folder / (request.tableName + ".json"), std::ios::binary);
        if (!in) {
            done(std::nullopt);
            return;
        }
        std::ostringstream text;
        text << in.rdbuf();
        // An empty file still counts as present: its empty text is passed on and then fails as
        // invalid JSON, not as a missing table.
        done(in.bad() ? std::nullopt : std::optional<std::string>(text.str()));
    };
}

ConfigLoader& ConfigLoader::Instance() {
    static ConfigLoader instance;
    return instance;
}

void ConfigLoader::ResetForTests() {
    ConfigLoader& loader = Instance();
    *loader.alive_ = false;
    // Replacing the pointer releases the only strong reference, which expires the weak ones held
    // by earlier completions. They would otherwise count towards the fresh state.
    loader.alive_ = std::make_shared<bool>(true);
    loader.source_ = {};
    loader.callback_ = {};
    loader.owner_ = {};
    loader.started_ = false;
    loader.loadedCount_ = 0;
    loader.ended_ = {};
    loader.loaded_ = {};
    loader.failedTables_.clear();
    loader.tables_ = {};
}

// For "Gun_cs_Config" this gives "Assets.Pro_ca_ject.GameJson.Gun_cs_Config.json".
std::string ConfigLoader::AssetPathOf(std::string_view tableName) {
    return std::string(kAssetPrefix) + std::string(tableName) + std::string(kAssetSuffix);
}

std::vector<std::string_view> ConfigLoader::KeysOf(std::string_view tableName) {
    std::vector<std::string_view> keys;
    if (const auto index = IndexOf(tableName)) {
        VisitIndex(*index, [&](auto i) { keys = KeysOfRow<std::tuple_element_t<i, ConfigRowTypes>>(); });
    }
    return keys;
}

void ConfigLoader::Init(std::function<void()> callback, engine::Handle<engine::GameObject> owner) {
    if (started_) {
        engine::Log::Warn("config: Init called again; the tables load once per run");
        return;
    }
    // Set before any request goes out, so that a callback fired from inside the loop below cannot
    // start a second load.
    started_ = true;
    callback_ = std::move(callback);
    owner_ = owner;
    loadedCount_ = 0;
    for (std::size_t i = 0; i < kConfigTableCount; ++i) RequestTable(i);
}

void ConfigLoader::RequestTable(std::size_t index) {
    const std::string name(kConfigTableNames[index]);
    if (!source_) {
        engine::Log::Error("config: no table source; table '{}' cannot load", name);
        OnTableText(index, std::nullopt);
        return;
    }
    // The completion may come after this loader is gone (a test ending early); it then does nothing.
    std::weak_ptr<bool> alive = alive_;
    // Holds a raw `this`, so the expiry test must come before any member is touched.
    auto done = [this, index, alive](std::optional<std::string> text) {
        if (alive.expired()) return;
        OnTableText(index, std::move(text));
    };
    source_(ConfigTableRequest{.tableName = name, .assetPath = AssetPathOf(name), .owner = owner_}, done);
}

void ConfigLoader::OnTableText(std::size_t index, std::optional<std::string> text) {
    const std::string_view name = kConfigTableNames[index];
    // Without this guard a repeated completion would raise the count twice for one table, and the
    // callback could run while another table is still awaited.
    if (ended_[index]) {
        engine::Log::Warn("config: table '{}' completed twice; the second completion is ignored", name);
        return;
    }
    if (!text) {
        engine::Log::Error("config: table '{}' is missing (asset '{}')", name, AssetPathOf(name));
        EndTable(index, false);
        return;
    }
    // Parsed under the name it was requested by, whatever the asset inside calls itself.
    EndTable(index, ParseTable(name, *text));
}

// Also usable without Init: it replaces the rows and marks the table loaded, but leaves the
// progress counters alone. If a later parse of the same table fails, the earlier rows and the
// loaded mark both stay.
bool ConfigLoader::ParseTable(std::string_view tableName, std::string_view text) {
    const auto index = IndexOf(tableName);
    if (!index) {
        engine::Log::Warn("config: '{}' is not a configuration table; ignored", tableName);
        return false;
    }
    bool ok = false;
    VisitIndex(*index, [&](auto i) {
        using Row = std::tuple_element_t<i, ConfigRowTypes>;
        if (auto rows = ParseRows<Row>(tableName, text)) {
            // Assigned only after the whole text has parsed, which is what keeps the old rows
            // intact on failure.
            std::get<i>(tables_) = std::move(*rows);
            ok = true;
        }
    });
    if (ok) loaded_[*index] = true;
    return ok;
}

// Records the outcome before testing for completion, so the callback sees final counts and the
// full failure list. Failed names are kept in the order they ended, which may differ from load
// order.
void ConfigLoader::EndTable(std::size_t index, bool loaded) {
    const std::string_view name = kConfigTableNames[index];
    ended_[index] = true;
    if (loaded) {
        std::size_t rows = 0;
        VisitIndex(index, [&](auto i) { rows = std::get<i>(tables_).size(); });
        engine::Log::Info("config: table '{}' loaded, {} rows", name, rows);
    } else {
        failedTables_.emplace_back(name);
    }
    ++loadedCount_;
    if (!IsComplete()) return;
    if (HasFailures()) {
        std::string list;
        for (const auto& failed : failedTables_) list += (list.empty() ? "" : ", ") + failed;
        engine::Log::Error("config: {} of {} tables failed to load: {}", failedTables_.size(),
                           kConfigTableCount, list);
    } else {
        engine::Log::Info("config: all {} tables loaded", kConfigTableCount);
    }
    // Moved out first, so the callback runs once even if it re-enters the loader.
    if (auto callback = std::exchange(callback_, nullptr)) callback();
}

std::vector<std::string> ConfigLoader::PendingTables() const {
    std::vector<std::string> pending;
    // Before Init nothing has been requested, so the list is empty rather than naming every table.
    if (!started_) return pending;
    for (std::size_t i = 0; i < kConfigTableCount; ++i) {
        if (!ended_[i]) pending.emplace_back(kConfigTableNames[i]);
    }
    return pending;
}

bool ConfigLoader::IsTableLoaded(std::string_view tableName) const {
    const auto index = IndexOf(tableName);
    // The index is tested first, so an unknown name gives false without reading the array.
    return index && loaded_[*index];
}

}  // namespace game
