/*
 * Reads and writes typed values under platform preference keys, and converts numbers to and from
 * text. A read asks the platform for one kind of value and falls back to the caller's default when
 * that yields nothing, logging only if the key holds another kind. Bools and int lists are built
 * from plain int entries. Doubles are saved as strings, and their two helpers work through
 * IPrefsStore, so they behave the same over any implementation of it.
 */
#include "core/data/prefs_store.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/prefs.h"

namespace game {
namespace {

// A key that exists with the wrong kind is damage worth a line; a plain absent key is normal.
void WarnIfOtherKind(const engine::Prefs& prefs, std::string_view key, engine::PrefKind wanted) {
    const auto kind = prefs.KindOf(key);
    if (kind && *kind != wanted) {
        engine::Log::Warn("prefs: key '{}' holds another kind of value; reading its default", key);
    }
}

}  // namespace

PrefsStore::PrefsStore() : prefs_(engine::Preferences()) {}

int PrefsStore::GetInt(std::string_view key, int def) const {
    if (const auto v = prefs_.GetInt(key)) return *v;
    WarnIfOtherKind(prefs_, key, engine::PrefKind::Int);
    return def;
}

bool PrefsStore::GetBool(std::string_view key, bool def) const {
    // The default travels as 1 or 0 so that one comparison serves both cases. A stored 2 reads as
    // false even when `def` is true.
    return GetInt(key, def ? 1 : 0) == 1;
}

float PrefsStore::GetFloat(std::string_view key, float def) const {
    if (const auto v = prefs_.GetFloat(key)) return *v;
    WarnIfOtherKind(prefs_, key, engine::PrefKind::Float);
    return def;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view def) const {
    // `v` is not const here, unlike in the other getters, so the string can be moved out instead
    // of copied.
    if (auto v = prefs_.GetString(key)) return std::move(*v);
    WarnIfOtherKind(prefs_, key, engine::PrefKind::String);
    return std::string(def);
}

std::vector<int> PrefsStore::GetIntList(std::string_view key, int elementDefault, int countDefault) const {
    const std::string base(key);
    int count = GetInt(base + "Count", countDefault);
    // Must come before the reserve below: a negative count cast to size_t would ask for an
    // enormous block. The check also covers `countDefault`, which arrives here when the count key
    // is absent.
    if (count < 0 || count > kMaxListCount) {
        engine::Log::Warn("prefs: list '{}' claims {} elements; reading {} instead", key, count,
                          countDefault < 0 ? 0 : std::min(countDefault, kMaxListCount));
        // The replacement is itself clamped to 0..kMaxListCount: a default of -5 gives 0, and
        // 100000 gives 65536.
        count = countDefault < 0 ? 0 : std::min(countDefault, kMaxListCount);
    }
    std::vector<int> list;
    list.reserve(static_cast<std::size_t>(count));
    // A missing element reads as `elementDefault`, so the result has exactly `count` entries and
    // later ones keep their index.
    for (int i = 0; i < count; ++i) list.push_back(GetInt(base + std::to_string(i), elementDefault));
    return list;
}

void PrefsStore::SetInt(std::string_view key, int value) {
    prefs_.SetInt(key, value);
}

void PrefsStore::SetBool(std::string_view key, bool value) {
    prefs_.SetInt(key, value ? 1 : 0);
}

void PrefsStore::SetFloat(std::string_view key, float value) {
    prefs_.SetFloat(key, value);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    prefs_.SetString(key, value);
}

void PrefsStore::SetIntList(std::string_view key, const std::vector<int>& values) {
    const std::string base(key);
    for (std::size_t i = 0; i < values.size(); ++i) prefs_.SetInt(base + std::to_string(i), values[i]);
    // The count goes last, so a growing list does not announce elements that are still to be
    // written.
    prefs_.SetInt(base + "Count", static_cast<int>(values.size()));
}

std::string FormatDouble(double value) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars writes no terminating zero, so the string ends at `res.ptr`. The shortest form of a
    // double fits easily in 64 chars, hence no error check.
    return std::string(buf, res.ptr);
}

std::optional<double> ParseDouble(std::string_view text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, value);
    // Each test catches a different failure: `ec` a text with no number or one out of range
    // ("1e999"), `ptr` leftovers ("12abc"), isfinite the "inf" and "nan" that from_chars accepts.
    // Leading spaces and "+" fail too.
    if (res.ec != std::errc() || res.ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string FormatInt64(std::int64_t value) {
    // The longest value, "-9223372036854775808", takes 20 chars.
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, value);
    // "12.5" parses as 12 but stops at the point, so `ptr` is short of the end and the text is
    // refused.
    if (res.ec != std::errc() || res.ptr != end) return std::nullopt;
    return value;
}

std::string ExcerptForLog(std::string_view text) {
    if (text.size() <= kLogExcerptLength) return std::string(text);
    // The limit counts bytes, and text[80] exists because the text is longer than that. If a
    // three-byte character starts at 79, byte 80 is a continuation byte, so `end` steps back to 79
    // and the whole character is dropped.
    std::size_t end = kLogExcerptLength;
    // Step back over continuation bytes (10xxxxxx) to the start of the character that would be cut.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u) --end;
    return std::string(text.substr(0, end)) + "…";
}

double GetDoubleText(const IPrefsStore& prefs, std::string_view key, double def) {
    // An absent key yields this text, which parses back to exactly `def`, so absence takes the
    // normal path without a warning.
    const std::string fallback = FormatDouble(def);
    const std::string text = prefs.GetString(key, fallback);
    if (const auto v = ParseDouble(text)) return *v;
    // A bad amount costs the stored value, never the start of the game.
    engine::Log::Warn("prefs: key '{}' holds '{}', not a number; reading {}", key, ExcerptForLog(text),
                      fallback);
    return def;
}

void SetDoubleText(IPrefsStore& prefs, std::string_view key, double value) {
    if (!std::isfinite(value)) {
        // Keeping the last good amount beats saving text that can never be read back.
        engine::Log::Error("prefs: refusing to save {} under '{}'; the stored value stays", value, key);
        return;
    }
    prefs.SetString(key, FormatDouble(value));
}

}  // namespace game
