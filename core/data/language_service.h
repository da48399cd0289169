// core/data/language_service.h: picks the display language (simplified Chinese or English) from the system
// language, or from the --lang option, and fills LocalizedTexts from the language table.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/data/language.h"
#include "core/framework/singleton.h"

namespace game {

class LanguageService : public Singleton<LanguageService> {
public:
    // Chooses the language and fills every LocalizedTexts entry.
    void Init();
    // A new language object of the choice: Chinese for a Chinese or simplified-Chinese system language,
    // English for every other (traditional Chinese and Korean included). Sets the code and display kind.
    [[nodiscard]] std::unique_ptr<Language> GetLanguage();

    // "cn" or "en"; "cn" until the first choice.
    [[nodiscard]] const std::string& LanguageCode() const { return languageCode_; }
    // The privacy-consent screen's language: SimplifiedChinese until the first choice.
    [[nodiscard]] DisplayLanguageKind DisplayLanguage() const { return displayLanguage_; }

    // The --lang option: a locale such as "zh_CN", "en", or the codes "cn"/"en". Empty clears it.
    void SetLanguageOverride(std::string locale) { override_ = std::move(locale); }
    // Tests: where the system language is read from (default: SDL's preferred locales, then LANG).
    void SetSystemLocaleSourceForTests(std::function<std::string()> source) { source_ = std::move(source); }
    // The locale the choice is made from: the override, else the system's.
    [[nodiscard]] std::string EffectiveLocale() const;

    // Locale tests ("zh_CN.UTF-8", "zh-Hans", "zh_TW", "en-US"...). The Russian and German tests always
    // answer no: those languages are not offered.
    [[nodiscard]] static bool IsChineseOrSimplified(std::string_view locale);
    [[nodiscard]] static bool IsTraditionalChinese(std::string_view locale);
    [[nodiscard]] static bool IsEnglish(std::string_view locale);
    [[nodiscard]] static bool IsSpanish(std::string_view locale);
    [[nodiscard]] static bool IsPortuguese(std::string_view locale);
    [[nodiscard]] static bool IsKorean(std::string_view locale);
    [[nodiscard]] static bool IsRussian(std::string_view /*locale*/) { return false; }
    [[nodiscard]] static bool IsGerman(std::string_view /*locale*/) { return false; }
    // The system's first preferred locale ("" when none is known).
    [[nodiscard]] static std::string SystemLocale();

    void ResetForTestsKeepSource();

private:
    friend class Singleton<LanguageService>;
    LanguageService() = default;

    std::string languageCode_ = "cn";
    DisplayLanguageKind displayLanguage_ = DisplayLanguageKind::SimplifiedChinese;
    std::string override_;
    std::function<std::string()> source_;
};

}  // namespace game
