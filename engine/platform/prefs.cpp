/*
 * Keeps typed key-value preferences in memory and stores them as a JSON file. Loading checks the
 * file's form and moves one it cannot use out of the way; saving writes a temporary file and
 * renames it over the real one. A dirty flag links the two: setters raise it, a successful save
 * clears it, and the destructor saves if it is still up. Accessors take the store's mutex, while
 * Load, Serialize and SaveLocked leave locking to their callers. The functions at the end share
 * one process-wide store, opened on first use.
 */
#include "engine/platform/prefs.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr std::string_view kFormat = "bulwark-prefs";
constexpr int kVersion = 1;

// Floats go to the file as their shortest decimal text, so 0.1f is written "0.1" and reads back as 0.1f.
json FloatToJson(float value) {
    // JSON has no number for NaN or infinity, so they are written as strings that FloatFromJson
    // recognises.
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    double asDouble = 0.0;
    std::from_chars(buf, res.ptr, asDouble);
    return asDouble;
}

// Accepts any JSON number, so a whole 3 reads as 3.0f, plus the three strings FloatToJson writes.
// Anything else gives nullopt, and Load then skips the entry.
std::optional<float> FloatFromJson(const json& j) {
    if (j.is_number()) {
        const double d = j.get<double>();
        constexpr double kMax = std::numeric_limits<float>::max();
        // The largest float's shortest text reads back a hair above it as a double: that is still the float.
        if (std::fabs(d) > kMax) {
            // The largest float is 2^128 - 2^104, and 2^103 is half the spacing of floats at that
            // size. A double closer than that still rounds to the largest float, while 1e39 is
            // rejected. Returning kMax with the sign copied avoids casting a value outside float's
            // range.
            if (std::fabs(d) < kMax + std::ldexp(1.0, 103)) return static_cast<float>(std::copysign(kMax, d));
            return std::nullopt;
        }
        return static_cast<float>(d);
    }
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
        if (s == "inf") return std::numeric_limits<float>::infinity();
        if (s == "-inf") return -std::numeric_limits<float>::infinity();
    }
    return std::nullopt;
}

// The parser stores non-negative integers as unsigned and negative ones as signed, so 5 takes the
// second branch and -5 the first. Values an int cannot hold, such as 3000000000, and fractions
// such as 1.5 give nullopt instead of being cut down.
std::optional<int> IntFromJson(const json& j) {
    if (j.is_number_integer() && !j.is_number_unsigned()) {
        const auto v = j.get<std::int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return static_cast<int>(v);
    } else if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(v);
    }
    return std::nullopt;
}

// write may accept only part of the data: if 60 of 100 bytes go out, the loop continues with the
// other 40. An interrupted call is repeated; any other error ends the loop with errno still set
// for the caller's message.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The rename is only durable once the folder's entry is on disk too.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

Prefs::~Prefs() {
    if (IsDirty()) Save();
}

// Fills values_ without taking the mutex: the constructor runs before anyone can share the object,
// and Reopen already holds the lock. It does not raise dirty_, so a store that is opened but never
// changed writes no file.
void Prefs::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) {
        Log::Debug("prefs: no file at '{}', starting empty", file_.string());
        return;
    }
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        MoveAside("cannot be opened");
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        MoveAside("cannot be read");
        return;
    }
    // The false argument turns off exceptions; a syntax error comes back as a discarded value
    // instead.
    const json doc = json::parse(text.str(), nullptr, false);
    if (doc.is_discarded()) {
        MoveAside("is not valid JSON");
        return;
    }
    if (!doc.is_object() || doc.value("format", "") != kFormat || !doc.contains("values") ||
        !doc["values"].is_object()) {
        MoveAside("is not a preferences file");
        return;
    }
    // A missing or non-integer version counts as 0 and is still read, since only newer versions
    // draw a warning.
    const int version =
        doc.contains("version") && doc["version"].is_number_integer() ? doc["version"].get<int>() : 0;
    if (version > kVersion) {
        // A newer build wrote it; reading what we understand beats discarding the player's progress.
        Log::Warn("prefs: '{}' has version {}, newer than {}; reading the values it shares", file_.string(),
                  version, kVersion);
    }
    int skipped = 0;
    for (const auto& [key, entry] : doc["values"].items()) {
        // Each value is an object with exactly one member whose name is its kind, as in {"int":
        // 3}. The kind is stored because a bare JSON 3 would not tell an int from a float.
        if (!entry.is_object() || entry.size() != 1) {
            ++skipped;
            continue;
        }
        const auto first = entry.begin();
        const std::string& kind = first.key();
        const json& raw = first.value();
        // Each successful branch continues the loop, so an unknown kind and a value that fails
        // conversion both end up at the skip count below.
        if (kind == "int") {
            if (const auto v = IntFromJson(raw)) {
                values_.emplace(key, *v);
                continue;
            }
        } else if (kind == "float") {
            if (const auto v = FloatFromJson(raw)) {
                values_.emplace(key, *v);
                continue;
            }
        } else if (kind == "string" && raw.is_string()) {
            values_.emplace(key, raw.get<std::string>());
            continue;
        }
        ++skipped;
        Log::Warn("prefs: '{}': key '{}' holds an unreadable value; it reads as absent", file_.string(), key);
    }
    if (skipped > 0) Log::Warn("prefs: '{}': {} unreadable entries skipped", file_.string(), skipped);
    Log::Debug("prefs: read {} keys from '{}'", values_.size(), file_.string());
}

// Renames the unusable file, so the next save starts a new one. For prefs.json the names tried are
// prefs.json.corrupt, then prefs.json.2.corrupt, prefs.json.3.corrupt and so on.
void Prefs::MoveAside(std::string_view reason) {
    wasCorrupt_ = true;
    // Never overwrite an earlier corrupt copy: each may be the only trace of a player's progress.
    std::filesystem::path aside = file_.string() + ".corrupt";
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(aside, ec) && n < 1000; ++n) {
        aside = file_.string() + "." + std::to_string(n) + ".corrupt";
    }
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        // The unusable file still sits at the real path, so this flag makes SaveLocked refuse to
        // replace it.
        keepFile_ = true;
        Log::Error(
            "prefs: '{}' {} and cannot be moved aside ({}); starting on defaults and not saving over it",
            file_.string(), reason, ec.message());
        return;
    }
    Log::Error("prefs: '{}' {}; kept as '{}', starting on defaults", file_.string(), reason, aside.string());
}

// Kinds are not converted: a key stored as a float gives nullopt here, just like an absent key.
std::optional<int> Prefs::GetInt(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    return std::nullopt;
}

std::optional<float> Prefs::GetFloat(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (const float* v = std::get_if<float>(&it->second)) return *v;
    return std::nullopt;
}

// Returns a copy made under the lock, so the caller's text is unaffected by later changes to the
// store.
std::optional<std::string> Prefs::GetString(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    return std::nullopt;
}

std::optional<PrefKind> Prefs::KindOf(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    // The cast relies on PrefKind listing its values in the same order as the variant's
    // alternatives. Serialize depends on that order too, with int at 0 and float at 1, so a
    // reordering has to touch all of them.
    return static_cast<PrefKind>(it->second.index());
}

std::size_t Prefs::Count() const {
    std::lock_guard lock(mutex_);
    return values_.size();
}

std::vector<std::string> Prefs::Keys() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
}

// Replaces the whole entry, so setting an int over a string also changes the key's kind. The store
// becomes dirty even when the value is the same as before.
void Prefs::SetInt(std::string_view key, int value) {
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(std::string(key), value);
    dirty_ = true;
}

void Prefs::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(std::string(key), value);
    dirty_ = true;
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(std::string(key), std::string(value));
    dirty_ = true;
}

void Prefs::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    // Removing an absent key leaves dirty_ alone, so it does not cause a save.
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void Prefs::DeleteAll() {
    std::lock_guard lock(mutex_);
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

bool Prefs::IsDirty() const {
    std::lock_guard lock(mutex_);
    return dirty_;
}

// Takes no lock itself; SaveLocked calls it with the mutex held. Each entry is wrapped in its
// kind, for example {"volume": {"float": 0.5}}, which is the form Load expects.
std::string Prefs::Serialize() const {
    json values = json::object();
    for (const auto& [key, value] : values_) {
        switch (value.index()) {
            case 0:
                values[key] = {{"int", std::get<int>(value)}};
                break;
            case 1:
                values[key] = {{"float", FloatToJson(std::get<float>(value))}};
                break;
            default:
                values[key] = {{"string", std::get<std::string>(value)}};
                break;
        }
    }
    const json doc = {{"format", kFormat}, {"version", kVersion}, {"values", std::move(values)}};
    // Bad UTF-8 in a string is replaced rather than thrown: a save must never fail on content.
    return doc.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}

// Writes even when nothing has changed; SaveIfDirty is the variant that skips a needless write.
bool Prefs::Save() {
    std::lock_guard lock(mutex_);
    return SaveLocked();
}

void Prefs::Reopen(std::filesystem::path file) {
    std::lock_guard lock(mutex_);
    // Unsaved values belong to the old file, so they are written before file_ changes.
    if (dirty_) SaveLocked();
    file_ = std::move(file);
    // Load adds entries with emplace, which keeps an existing key, so leftovers would hide the new
    // file's values. The flags are reset before Load because it may set them again through
    // MoveAside.
    values_.clear();
    dirty_ = false;
    wasCorrupt_ = false;
    keepFile_ = false;
    Load();
}

// Expects the mutex to be held. The real file is replaced only after the complete new text is on
// disk, so a failure on the way leaves the previous contents in place.
bool Prefs::SaveLocked() {
    if (keepFile_) {
        Log::Error("prefs: not saving over the unreadable '{}'; move it away to save again", file_.string());
        return false;
    }
    const std::string bytes = Serialize();
    const std::filesystem::path folder = file_.parent_path();
    std::error_code ec;
    // An error here is not checked, because creating the temporary file below then fails and
    // reports it.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    // The temporary file sits beside the real one, as rename replaces a file in one step only
    // within a single filesystem.
    const std::filesystem::path temp = file_.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("prefs: cannot create '{}': {}", temp.string(), std::strerror(errno));
        return false;
    }
    // The fsync has to come before the rename; otherwise a power loss could leave the real name
    // pointing at data that never reached the disk.
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Kept because close may overwrite errno before the message is built.
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        Log::Error("prefs: cannot write '{}': {}", temp.string(),
                   std::strerror(written ? errno : writeErrno));
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), file_.c_str()) != 0) {
        Log::Error("prefs: cannot replace '{}': {}", file_.string(), std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(folder);
    // Cleared only after the rename. A failed save leaves the store dirty, so SaveIfDirty or the
    // destructor tries again.
    dirty_ = false;
    return true;
}

bool Prefs::SaveIfDirty() {
    // True means nothing is left unsaved, which includes having had nothing to write.
    return IsDirty() ? Save() : true;
}

namespace {

struct ProcessPrefs {
    // Logging once here builds the log's statics first, so they outlive this store: its destructor's final
    // save may still need to report a failure at exit.
    ProcessPrefs() { Log::Debug("prefs: process store ready"); }
    std::mutex mutex;
    std::filesystem::path folder;
    // Declared last and therefore destroyed first, while the mutex and folder still exist.
    std::unique_ptr<Prefs> prefs;
};

// A function-local static is built on the first call, and the language makes that happen once even
// when threads race.
ProcessPrefs& Process() {
    static ProcessPrefs p;
    return p;
}

std::filesystem::path DefaultFolder() {
    char* path = SDL_GetPrefPath("Bulwark", "Bulwark");
    if (path == nullptr) {
        Log::Warn("prefs: no user data folder ({}); using the working folder", SDL_GetError());
        return std::filesystem::current_path();
    }
    std::filesystem::path folder(path);
    // SDL allocated this string, so it goes back through SDL_free, after the path has copied it.
    SDL_free(path);
    return folder;
}

}  // namespace

// Opens the store on the first call, in the folder set earlier through SetPreferencesFolder or
// else the default one.
Prefs& Preferences() {
    ProcessPrefs& p = Process();
    std::lock_guard lock(p.mutex);
    if (!p.prefs) {
        if (p.folder.empty()) p.folder = DefaultFolder();
        p.prefs = std::make_unique<Prefs>(p.folder / "prefs.json");
    }
    return *p.prefs;
}

void SetPreferencesFolder(std::filesystem::path folder) {
    ProcessPrefs& p = Process();
    std::lock_guard lock(p.mutex);
    // Before first use there is no store, so the folder is simply recorded; afterwards, naming the
    // same folder again does nothing.
    if (p.prefs && folder == p.folder) return;
    p.folder = std::move(folder);
    if (p.prefs) {
        Log::Warn("prefs: data folder changed after first use; reopening in '{}'", p.folder.string());
        // The existing object is reopened, not replaced, so references handed out by Preferences()
        // stay valid.
        p.prefs->Reopen(p.folder / "prefs.json");
    }
}

std::filesystem::path PreferencesFolder() {
    ProcessPrefs& p = Process();
    std::lock_guard lock(p.mutex);
    // Remembers the default without opening the store, so a later Preferences() call uses the
    // folder reported here.
    if (p.folder.empty()) p.folder = DefaultFolder();
    return p.folder;
}

}  // namespace engine
