// engine/platform/prefs.h: typed player preferences (int, float, string) kept in one file in the user's data
// folder. Saves are atomic: a crash or a kill during Save leaves the old file or the new one, never a torn
// one.
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

enum class PrefKind { Int, Float, String };

class Prefs {
public:
    // Opens the store kept in `file` and reads it at once. A missing file is an empty store; a file that
    // cannot be read as a store is renamed aside (`file` + ".corrupt"), logged, and the store starts empty.
    explicit Prefs(std::filesystem::path file);
    // Saves pending changes, so a normal shutdown never loses a value.
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // Reads: nullopt when the key is absent or holds another kind of value.
    [[nodiscard]] std::optional<int> GetInt(std::string_view key) const;
    [[nodiscard]] std::optional<float> GetFloat(std::string_view key) const;
    [[nodiscard]] std::optional<std::string> GetString(std::string_view key) const;
    [[nodiscard]] std::optional<PrefKind> KindOf(std::string_view key) const;  // nullopt when absent
    [[nodiscard]] bool HasKey(std::string_view key) const { return KindOf(key).has_value(); }
    [[nodiscard]] std::size_t Count() const;
    [[nodiscard]] std::vector<std::string> Keys() const;  // sorted

    // Writes replace any earlier value of the key, whatever its kind. They stay in memory until Save.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the whole store: a temporary file beside the real one, flushed to disk, then renamed over it.
    // Returns false (logged, changes kept for the next try) when the file cannot be written.
    bool Save();
    // Saves only when something changed since the last save; true when nothing needed writing.
    bool SaveIfDirty();
    [[nodiscard]] bool IsDirty() const;

    // Saves pending changes, then reads the store kept in `file` in place of this one (same object, so
    // references to it stay valid).
    void Reopen(std::filesystem::path file);

    [[nodiscard]] const std::filesystem::path& FilePath() const { return file_; }
    // True when the file was found unreadable at open (it was moved aside, or is left alone if it could not
    // be).
    [[nodiscard]] bool WasCorrupt() const { return wasCorrupt_; }

private:
    using Value = std::variant<int, float, std::string>;
    void Load();  // callers hold mutex_ (or are the constructor)
    bool SaveLocked();
    void MoveAside(std::string_view reason);
    [[nodiscard]] std::string Serialize() const;

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    mutable std::mutex mutex_;  // the ad bridge may answer on a worker thread
    bool dirty_ = false;
    bool wasCorrupt_ = false;
    bool keepFile_ = false;  // an unreadable file we could not move aside is never overwritten
};

// The process's preferences: "prefs.json" in the data folder, opened on first use.
// The folder is the one given to SetPreferencesFolder (the --data-dir option), else SDL_GetPrefPath's.
Prefs& Preferences();
// Chooses the data folder. Call before the first Preferences(); a later call saves and reopens the store
// there.
void SetPreferencesFolder(std::filesystem::path folder);
// The folder Preferences() uses (or will use).
[[nodiscard]] std::filesystem::path PreferencesFolder();

}  // namespace engine
