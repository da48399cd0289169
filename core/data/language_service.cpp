/*
 * Turns a locale string into a display language and copies that language's texts into the bound
 * variables. Init drives it: EffectiveLocale picks the override, the installed source or the
 * system locale, GetLanguage classifies it and records the code and display kind, and the bindings
 * are then filled by text id. The language table has to be in place before Init, since an id
 * outside it yields an empty text.
 */
#include "core/data/language_service.h"

#include <cctype>
#include <cstdlib>

#include <SDL.h>

#include "core/data/localized_text_table.h"
#include "core/data/localized_texts.h"
#include "engine/core/log.h"

namespace game {

namespace {

// Makes locale spellings comparable: "zh-Hans" becomes "zh_hans". The unsigned char cast matters
// because tolower is undefined for most negative values.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : out) {
        if (c == '-') c = '_';
    }
    return out;
}

// The language part: "zh_cn.utf-8" -> "zh".
std::string LanguagePart(std::string_view locale) {
    const std::string l = Lower(locale);
    const std::size_t end = l.find_first_of("_.@");
    return l.substr(0, end);
}

// Matches a whole subtag after the language; tag must be lower case. In "zh_tw.utf-8", "tw" is
// found at 3, follows "_" and ends at ".", so it counts. A match inside a longer word does not,
// and the search goes on behind it.
bool HasTag(std::string_view locale, std::string_view tag) {
    const std::string l = Lower(locale);
    std::size_t at = 0;
    while ((at = l.find(tag, at)) != std::string::npos) {
        const bool startOk = at > 0 && l[at - 1] == '_';
        const std::size_t after = at + tag.size();
        const bool endOk = after == l.size() || l[after] == '_' || l[after] == '.' || l[after] == '@';
        if (startOk && endOk) return true;
        at = after;
    }
    return false;
}

}  // namespace

bool LanguageService::IsTraditionalChinese(std::string_view locale) {
    if (LanguagePart(locale) != "zh") return false;
    // The script outranks the region: "zh_Hans_HK" is simplified despite its "hk".
    if (HasTag(locale, "hans")) return false;
    return HasTag(locale, "hant") || HasTag(locale, "tw") || HasTag(locale, "hk") || HasTag(locale, "mo");
}

bool LanguageService::IsChineseOrSimplified(std::string_view locale) {
    const std::string lang = LanguagePart(locale);
    if (lang == "cn") return true;  // the game's own code, as --lang takes it
    // A bare "zh" counts as simplified.
    return lang == "zh" && !IsTraditionalChinese(locale);
}

bool LanguageService::IsEnglish(std::string_view locale) {
    return LanguagePart(locale) == "en";
}
bool LanguageService::IsSpanish(std::string_view locale) {
    return LanguagePart(locale) == "es";
}
bool LanguageService::IsPortuguese(std::string_view locale) {
    return LanguagePart(locale) == "pt";
}
bool LanguageService::IsKorean(std::string_view locale) {
    return LanguagePart(locale) == "ko";
}

std::string LanguageService::SystemLocale() {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string found;
        if (locales[0].language != nullptr) {
            found = locales[0].language;
            if (locales[0].country != nullptr) found += std::string("_") + locales[0].country;
        }
        // SDL returns one allocation, strings included, so the text is copied into found before
        // this single free.
        SDL_free(locales);
        if (!found.empty()) return found;
    }
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // "C" and "POSIX" name no language, so the next variable gets its turn.
        if (value != nullptr && *value != '\0' && std::string_view(value) != "C" &&
            std::string_view(value) != "POSIX") {
            return value;
        }
    }
    return "";
}

std::string LanguageService::EffectiveLocale() const {
    if (!override_.empty()) return override_;
    return source_ ? source_() : SystemLocale();
}

std::unique_ptr<Language> LanguageService::GetLanguage() {
    const std::string locale = EffectiveLocale();
    if (IsChineseOrSimplified(locale)) {
        languageCode_ = "cn";
        displayLanguage_ = DisplayLanguageKind::SimplifiedChinese;
        return std::make_unique<LanguageChinese>();
    }
    languageCode_ = "en";
    displayLanguage_ = DisplayLanguageKind::English;
    return std::make_unique<LanguageEnglish>();
}

void LanguageService::Init() {
    const std::unique_ptr<Language> language = GetLanguage();
    for (const LocalizedTextBinding& b : LocalizedTextBindings()) {
        // A binding fills either one string from its first id or a list with one entry per id, in
        // id order.
        if (b.text != nullptr) {
            *b.text = language->GetText(b.ids.front());
        } else if (b.list != nullptr) {
            std::vector<std::string> texts;
            texts.reserve(b.ids.size());
            for (int id : b.ids) texts.push_back(language->GetText(id));
            *b.list = std::move(texts);
        }
    }
    engine::Log::Info("language: \"{}\" from locale \"{}\"", languageCode_, EffectiveLocale());
}

void LanguageService::ResetForTestsKeepSource() {
    languageCode_ = "cn";
    displayLanguage_ = DisplayLanguageKind::SimplifiedChinese;
    override_.clear();
}

}  // namespace game
