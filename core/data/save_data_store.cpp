/*
 * Reads and writes saved values described by rows that carry a key, a fallback and, for numbers, a
 * floor. The row's type selects the overload, and so the way the value is stored. Checks happen on
 * reading: a number below its floor is raised, while the setters do not compare against it. Values
 * kept per weapon or skin use a key built from a prefix and ids, and bypass the floor check.
 */
#include "core/data/save_data_store.h"

#include <cassert>

#include "engine/core/log.h"

namespace game {

namespace {

// A stored value below its row's floor reads as the floor, with one warning naming the key and the value.
template <class T>
T AtLeastMin(const SavedValue<T>& row, T value) {
    // Only the returned value is raised; the store keeps the low one, so the warning repeats on
    // each read until something new is saved. The row's fallback passes through here too. A float
    // NaN fails the comparison and also reads as the floor.
    if (value >= row.min) return value;
    engine::Log::Warn("save: \"{}\" holds {}, below {}; reading {}", row.key, value, row.min, row.min);
    return row.min;
}

}  // namespace

// `prefs_` is taken from `owned_`, so `owned_` must be declared first in the class: members are
// initialised in declaration order, whatever the order written here.
SaveDataStore::SaveDataStore() : owned_(std::make_unique<PrefsStore>()), prefs_(owned_.get()) {}

SaveDataStore& SaveDataStore::Instance() {
    // Built on the first call, and the language guarantees a single construction even if threads
    // race to it.
    static SaveDataStore instance;
    return instance;
}

std::string SaveDataStore::FamilyKey(std::string_view prefix, int id) {
    return std::string(prefix) + std::to_string(id);
}

std::string SaveDataStore::FamilyKey(std::string_view prefix, int id, int secondId) {
    // The ids are joined without a separator, so 1 and 23 would give the same "123" as 12 and 3.
    // With one digit for the second id, the last character is always that id. The assert is gone
    // in builds with NDEBUG, so callers must keep to the range themselves.
    assert(secondId >= 0 && secondId <= 9 && "a family's second id must be one digit to keep keys unique");
    return std::string(prefix) + std::to_string(id) + std::to_string(secondId);
}

int SaveDataStore::Get(const SavedValue<int>& row) const {
    return AtLeastMin(row, Prefs().GetInt(row.key, row.fallback));
}

bool SaveDataStore::Get(const SavedValue<bool>& row) const {
    // Read as an int, not through GetBool, because GetBool would turn a stored 2 into false before
    // it could be reported.
    const int stored = Prefs().GetInt(row.key, row.fallback ? 1 : 0);
    if (stored != 0 && stored != 1) {
        // Only 1 is on: anything else reads as off, and says so.
        engine::Log::Warn("save: switch \"{}\" holds {}, neither 0 nor 1; reading 0", row.key, stored);
    }
    return stored == 1;
}

float SaveDataStore::Get(const SavedValue<float>& row) const {
    return AtLeastMin(row, Prefs().GetFloat(row.key, row.fallback));
}

double SaveDataStore::Get(const SavedValue<double>& row) const {
    // Two stages: unparsable text first becomes the fallback, then the result is held to the
    // floor.
    return AtLeastMin(row, GetDoubleText(Prefs(), row.key, row.fallback));
}

void SaveDataStore::Set(const SavedValue<int>& row, int value) {
    // Written as given: a value below `row.min` is stored, and Get raises it on the next read.
    Prefs().SetInt(row.key, value);
}

void SaveDataStore::Set(const SavedValue<bool>& row, bool value) {
    Prefs().SetBool(row.key, value);
}

void SaveDataStore::Set(const SavedValue<float>& row, float value) {
    Prefs().SetFloat(row.key, value);
}

void SaveDataStore::Set(const SavedValue<double>& row, double value) {
    // SetDoubleText refuses NaN and infinity, so after such a call the earlier stored value is
    // still there.
    SetDoubleText(Prefs(), row.key, value);
}

std::string SaveDataStore::Get(const SavedValue<std::string_view>& row) const {
    return Prefs().GetString(row.key, row.fallback);
}

void SaveDataStore::Set(const SavedValue<std::string_view>& row, std::string_view value) {
    Prefs().SetString(row.key, value);
}

int SaveDataStore::GetWeaponLock(int gunId) const {
    const auto& family = save_keys::kWeaponLockPrefix;
    // The family entry supplies both prefix and fallback. Being no SavedValue row, it has no floor
    // here, and a stored number is returned unchanged.
    return Prefs().GetInt(FamilyKey(family.prefix, gunId), family.fallback);
}

void SaveDataStore::SetWeaponLock(int gunId, int value) {
    Prefs().SetInt(FamilyKey(save_keys::kWeaponLockPrefix.prefix, gunId), value);
}

int SaveDataStore::GetWeaponAttrUpgrades(int gunId, int attributeKind) const {
    const auto& family = save_keys::kWeaponAttrUpgradesPrefix;
    // `attributeKind` must be 0 to 9, as FamilyKey asserts: weapon 12 with kind 3 gives a key
    // ending in "123".
    return Prefs().GetInt(FamilyKey(family.prefix, gunId, attributeKind), family.fallback);
}

void SaveDataStore::SetWeaponAttrUpgrades(int gunId, int attributeKind, int value) {
    Prefs().SetInt(FamilyKey(save_keys::kWeaponAttrUpgradesPrefix.prefix, gunId, attributeKind), value);
}

float SaveDataStore::GetScopeSensitivity(int gunId) const {
    const auto& family = save_keys::kScopeSensitivityPrefix;
    return Prefs().GetFloat(FamilyKey(family.prefix, gunId), family.fallback);
}

void SaveDataStore::SetScopeSensitivity(int gunId, float value) {
    Prefs().SetFloat(FamilyKey(save_keys::kScopeSensitivityPrefix.prefix, gunId), value);
}

bool SaveDataStore::GetSkinBought(int skinId) const {
    const auto& family = save_keys::kSkinBoughtPrefix;
    // Unlike the switch overload of Get, a stored number other than 0 or 1 reads as false here
    // without a warning.
    return Prefs().GetBool(FamilyKey(family.prefix, skinId), family.fallback);
}

void SaveDataStore::SetSkinBought(int skinId, bool value) {
    Prefs().SetBool(FamilyKey(save_keys::kSkinBoughtPrefix.prefix, skinId), value);
}

}  // namespace game
