/*
 * Checks how the display language is chosen and how the label texts are filled from the language
 * table. A test installs a locale source or an override, calls Init, and then reads the language
 * code and the static labels that Init has filled. The labels are shared by the whole process, so
 * a later Init must replace what an earlier one wrote. Other tests read a language's texts
 * directly by id, without Init.
 */
#include <fstream>
#include <sstream>

#include "core/data/localized_text_table.h"
#include "tests/support/service_fixture.h"
#include "tests/support/temp_dir.h"

namespace game {
namespace {

class LanguageTest : public testing::ServiceTest {
protected:
    // A file that cannot be opened raises no error here; the table text is then simply empty.
    LanguageTest() {
        // The real table: 227 rows, English and simplified Chinese complete.
        std::ifstream file(testing_support::SourceDir() / "content/GameJson/Langu_cs_age.json");
        std::stringstream text;
        text << file.rdbuf();
        SetTable("Langu_cs_age", text.str());
    }
    LanguageService& service = LanguageService::Instance();
    // Only installs the source; the language is chosen when Init runs afterwards. The lambda keeps
    // its own copy of the text because it is called after this function has returned.
    void UseLocale(std::string locale) {
        service.SetSystemLocaleSourceForTests([locale] { return locale; });
    }
};

TEST_F(LanguageTest, ChineseSystemLanguagesPickChineseAndEveryOtherPicksEnglish) {
    struct Case {
        const char* locale;
        const char* code;
        DisplayLanguageKind kind;
    };
    // The script tag outranks the region: "zh-Hans-HK" is Chinese although "zh_HK.UTF-8" is
    // English. An encoding suffix changes nothing, and an empty locale falls to English.
    const Case cases[] = {
        {"zh_CN", "cn", DisplayLanguageKind::SimplifiedChinese},
        {"zh_CN.UTF-8", "cn", DisplayLanguageKind::SimplifiedChinese},
        {"zh", "cn", DisplayLanguageKind::SimplifiedChinese},
        {"zh-Hans-HK", "cn", DisplayLanguageKind::SimplifiedChinese},
        {"zh_SG", "cn", DisplayLanguageKind::SimplifiedChinese},
        {"zh_TW", "en", DisplayLanguageKind::English},
        {"zh-Hant", "en", DisplayLanguageKind::English},
        {"zh_HK.UTF-8", "en", DisplayLanguageKind::English},
        {"ko_KR", "en", DisplayLanguageKind::English},
        {"de_DE", "en", DisplayLanguageKind::English},
        {"en_US.UTF-8", "en", DisplayLanguageKind::English},
        {"", "en", DisplayLanguageKind::English},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        UseLocale(c.locale);
        service.Init();
        EXPECT_EQ(service.LanguageCode(), c.code);
        EXPECT_EQ(service.DisplayLanguage(), c.kind);
        const bool chinese = std::string(c.code) == "cn";
        // Shows that Init refills the labels too, not just the code. The cases share one process,
        // so this fails if a label keeps the language of the case before.
        EXPECT_EQ(LocalizedTexts::BattleLevelTitle, chinese ? "第{0}关" : "Level {0}");
    }
}

TEST_F(LanguageTest, TheLangOptionOverridesTheSystemLanguage) {
    UseLocale("en_US");
    service.SetLanguageOverride("cn");
    service.Init();
    EXPECT_EQ(service.LanguageCode(), "cn");
    service.SetLanguageOverride("en");
    service.Init();
    EXPECT_EQ(service.LanguageCode(), "en");
    // An empty override removes the earlier one, so the system language decides again.
    service.SetLanguageOverride("");
    UseLocale("zh_CN");
    service.Init();
    EXPECT_EQ(service.LanguageCode(), "cn");
}

// Init is not called here: this is what a reader gets when it asks too early.
TEST_F(LanguageTest, BeforeTheFirstChoiceTheCodeIsChinese) {
    EXPECT_EQ(service.LanguageCode(), "cn");
    EXPECT_EQ(service.DisplayLanguage(), DisplayLanguageKind::SimplifiedChinese);
}

TEST_F(LanguageTest, TextIdsNamePositionsAndOutsideIdsAreEmpty) {
    LanguageEnglish english;
    // Ids count from 1, so 227 is the last row of the table and 228, 0 and -5 lie outside it.
    EXPECT_EQ(english.GetText(227), "Click to get {0} Coins");
    EXPECT_EQ(english.GetText(228), "");
    EXPECT_EQ(english.GetText(0), "");
    EXPECT_EQ(english.GetText(-5), "");
    LanguageChinese chinese;
    EXPECT_EQ(chinese.GetText(1), "第{0}关");
    LanguageGerman german;  // no column of its own
    // Without its own column, German returns the English text.
    EXPECT_EQ(german.GetText(1), "Level {0}");
}

TEST_F(LanguageTest, EveryEntryIsFilledFromItsIdsAndSharedIdsShareText) {
    UseLocale("en_US");
    ASSERT_EQ(LocalizedTextBindings().size(), 196u);
    EXPECT_EQ(LocalizedTexts::BonusClaim, "Claim");
    // Before Init the list holds one empty text, not one per area; code that indexes it by area
    // must wait for Init.
    EXPECT_EQ(LocalizedTexts::MapAreaNames, std::vector<std::string>{""});
    service.Init();
    LanguageEnglish english;
    // A binding fills either one text from its first id or a list with one element per id; the
    // unused pointer tells which.
    for (const LocalizedTextBinding& b : LocalizedTextBindings()) {
        if (b.text != nullptr) {
            EXPECT_EQ(*b.text, english.GetText(b.ids.front())) << "id " << b.ids.front();
            EXPECT_FALSE(b.text->empty()) << "id " << b.ids.front();
        } else {
            // Stops the test on a length mismatch, since the loop below would index past the end
            // of a shorter list.
            ASSERT_EQ(b.list->size(), b.ids.size());
            for (std::size_t i = 0; i < b.ids.size(); ++i) EXPECT_EQ((*b.list)[i], english.GetText(b.ids[i]));
        }
    }
    // Three labels share id 22, so a change to that row shows in all of them.
    EXPECT_EQ(LocalizedTexts::ShopMaxLevel, english.GetText(22));
    EXPECT_EQ(LocalizedTexts::MaxLevelLabel, LocalizedTexts::ShopMaxLevel);
    EXPECT_EQ(LocalizedTexts::AttributeMaxLevel, LocalizedTexts::ShopMaxLevel);
    EXPECT_EQ(LocalizedTexts::BonusClaim, english.GetText(13));
    EXPECT_EQ(LocalizedTexts::MissionNames.size(), 6u);
    EXPECT_EQ(LocalizedTexts::ResultPassTips.size(), 5u);
}

TEST_F(LanguageTest, AShortTableLeavesLabelsEmptyInsteadOfFailing) {
    SetTable("Langu_cs_age", R"([{"E_cs_n": "Level {0}", "C_cs_n": "第{0}关"}])");
    UseLocale("en");
    service.Init();
    EXPECT_EQ(LocalizedTexts::BattleLevelTitle, "Level {0}");
    EXPECT_EQ(LocalizedTexts::BonusTitle, "");
    // Only row 1 exists, yet the list still gets its six elements, all empty, so indexing by area
    // keeps working.
    EXPECT_EQ(LocalizedTexts::MapAreaNames, std::vector<std::string>(6, ""));
}

}  // namespace
}  // namespace game
