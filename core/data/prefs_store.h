// core/data/prefs_store.h: typed access to single preference keys, and the text encodings every owner shares.
// No state of its own: every get reads the platform store, every set writes it at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Prefs;
}

namespace game {

// Typed preference access; services take it by reference so tests can hand them a store over a temp file.
class IPrefsStore {
public:
    virtual ~IPrefsStore() = default;
    // Each get returns `def` when the key is absent or holds a value of another kind.
    [[nodiscard]] virtual int GetInt(std::string_view key, int def) const = 0;
    // True only when the stored int is 1.
    [[nodiscard]] virtual bool GetBool(std::string_view key, bool def) const = 0;
    [[nodiscard]] virtual float GetFloat(std::string_view key, float def) const = 0;
    [[nodiscard]] virtual std::string GetString(std::string_view key, std::string_view def) const = 0;
    // The count under key + "Count", then each int under key + "0", "1", ...
    [[nodiscard]] virtual std::vector<int> GetIntList(std::string_view key, int elementDefault,
                                                      int countDefault) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetBool(std::string_view key, bool value) = 0;  // stored as int 1 or 0
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    // Writes each element, then the size under key + "Count"; elements past the size are left in place.
    virtual void SetIntList(std::string_view key, const std::vector<int>& values) = 0;
};

class PrefsStore final : public IPrefsStore {
public:
    // Over the process's preferences (engine::Preferences()).
    PrefsStore();
    explicit PrefsStore(engine::Prefs& prefs) : prefs_(prefs) {}

    [[nodiscard]] int GetInt(std::string_view key, int def) const override;
    [[nodiscard]] bool GetBool(std::string_view key, bool def) const override;
    [[nodiscard]] float GetFloat(std::string_view key, float def) const override;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view def) const override;
    [[nodiscard]] std::vector<int> GetIntList(std::string_view key, int elementDefault,
                                              int countDefault) const override;
    void SetInt(std::string_view key, int value) override;
    void SetBool(std::string_view key, bool value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void SetIntList(std::string_view key, const std::vector<int>& values) override;

    // A stored list count above this is treated as damage: reading it would allocate without bound.
    static constexpr int kMaxListCount = 1 << 16;

private:
    engine::Prefs& prefs_;  // not owned: the platform store outlives every service
};

// Numbers as saved text, always with "." as the decimal point whatever the process locale.
// Format gives the shortest text that reads back to the same value ("300", "1234.5", "1e+20").
[[nodiscard]] std::string FormatDouble(double value);
// The whole text must be a finite number ("12", "-0.5", "1e3"); nullopt otherwise (empty, "1,5", "abc",
// "nan").
[[nodiscard]] std::optional<double> ParseDouble(std::string_view text);
[[nodiscard]] std::string FormatInt64(std::int64_t value);
// The whole text must be a decimal integer in range; nullopt otherwise.
[[nodiscard]] std::optional<std::int64_t> ParseInt64(std::string_view text);

// At most kLogExcerptLength characters of a bad value for a log line, then "…" when it was longer, so a
// huge saved or downloaded value never becomes a huge log line. Never cuts a UTF-8 sequence in two.
inline constexpr std::size_t kLogExcerptLength = 80;
[[nodiscard]] std::string ExcerptForLog(std::string_view text);

// Reads a double saved as text under `key`; unparsable text is logged and reads as `def`.
[[nodiscard]] double GetDoubleText(const IPrefsStore& prefs, std::string_view key, double def);
void SetDoubleText(IPrefsStore& prefs, std::string_view key, double value);

}  // namespace game
