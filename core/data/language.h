// core/data/language.h: one display language: the column of the language table it reads.
#pragma once

#include <string>
#include <vector>

#include "core/data/config_rows.h"

namespace game {

enum class DisplayLanguageKind {
    Unspecified = 0,
    English = 1,
    SimplifiedChinese = 2,
    Korean = 3,
    TraditionalChinese = 4
};

class Language {
public:
    // Reads the game's language table unless given rows (which must outlive it).
    Language();
    explicit Language(const std::vector<LocalizedTextConfigRow>& rows) : rows_(&rows) {}
    virtual ~Language() = default;

    // Text id n is row n - 1; the empty string for an id outside the table.
    [[nodiscard]] std::string GetText(int id) const;

protected:
    [[nodiscard]] virtual const std::string& Column(const LocalizedTextConfigRow& row) const = 0;

private:
    const std::vector<LocalizedTextConfigRow>* rows_;
};

#define BULWARK_LANGUAGE_CLASS(Name, Field)                                                               \
    class Name final : public Language {                                                                  \
    public:                                                                                               \
        using Language::Language;                                                                         \
                                                                                                          \
    protected:                                                                                            \
        const std::string& Column(const LocalizedTextConfigRow& row) const override { return row.Field; } \
    };

BULWARK_LANGUAGE_CLASS(LanguageEnglish, English)
BULWARK_LANGUAGE_CLASS(LanguageChinese, Chinese)
BULWARK_LANGUAGE_CLASS(LanguageKorean, Korean)
BULWARK_LANGUAGE_CLASS(LanguageTraditionalChinese, TraditionalChinese)
// The table has no columns of their own; they read English.
BULWARK_LANGUAGE_CLASS(LanguageGerman, English)
BULWARK_LANGUAGE_CLASS(LanguagePortuguese, English)
BULWARK_LANGUAGE_CLASS(LanguageRussian, English)
BULWARK_LANGUAGE_CLASS(LanguageSpanish, English)

#undef BULWARK_LANGUAGE_CLASS

}  // namespace game
