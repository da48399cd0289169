/*
 * Checks the typed preference store and the number-to-text helpers used with it. Tests write
 * through Store() and look at the stored form through Raw(), or plant odd values through Raw() and
 * read them through Store(). Absent keys give the caller's default silently, while values of the
 * wrong kind or beyond the limits give it with a warning. The number helpers must give the same
 * text in every locale, because amounts are stored as text and read back later.
 */
#include "core/data/prefs_store.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "engine/core/log.h"
#include "tests/support/temp_prefs.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using game::testing::TempPrefs;

TEST(PrefsStore, EveryKindRoundTripsAcrossARestart) {
    TempPrefs prefs;
    prefs.Store().SetInt("i", -42);
    prefs.Store().SetBool("yes", true);
    prefs.Store().SetBool("no", false);
    prefs.Store().SetFloat("f", 0.75f);
    prefs.Store().SetString("s", "text");
    prefs.Store().SetIntList("list", {5, -6, 7});
    game::PrefsStore& again = prefs.Reopen();
    // Each default passed here differs from the stored value, so a key lost in the restart would
    // fail the check.
    EXPECT_EQ(again.GetInt("i", 0), -42);
    EXPECT_TRUE(again.GetBool("yes", false));
    EXPECT_FALSE(again.GetBool("no", true));
    EXPECT_EQ(again.GetFloat("f", 0.0f), 0.75f);
    EXPECT_EQ(again.GetString("s", ""), "text");
    EXPECT_EQ(again.GetIntList("list", 0, 0), (std::vector<int>{5, -6, 7}));
}

TEST(PrefsStore, AbsentKeysReadTheirDefaults) {
    TempPrefs prefs;
    LogCapture log;
    EXPECT_EQ(prefs.Store().GetInt("none", 17), 17);
    EXPECT_TRUE(prefs.Store().GetBool("none", true));
    EXPECT_FALSE(prefs.Store().GetBool("none", false));
    EXPECT_EQ(prefs.Store().GetFloat("none", 0.5f), 0.5f);
    EXPECT_EQ(prefs.Store().GetString("none", "dflt"), "dflt");
    EXPECT_TRUE(log.Lines().empty()) << "an absent key is normal, not worth a line";
}

TEST(PrefsStore, ABooleanIsTrueOnlyWhenItsIntIsOne) {
    const struct {
        int stored;
        bool expected;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        TempPrefs prefs;
        prefs.Store().SetInt("flag", c.stored);
        // The default is true, so the false results for 0, 2 and -1 must come from the stored
        // value and not from the default.
        EXPECT_EQ(prefs.Store().GetBool("flag", true), c.expected);
    }
    TempPrefs prefs;
    prefs.Store().SetBool("flag", true);
    EXPECT_EQ(prefs.Raw().GetInt("flag"), 1);
    prefs.Store().SetBool("flag", false);
    EXPECT_EQ(prefs.Raw().GetInt("flag"), 0);
}

TEST(PrefsStore, AValueOfTheWrongKindReadsTheDefaultAndIsLogged) {
    TempPrefs prefs;
    prefs.Raw().SetString("level", "seven");
    prefs.Raw().SetInt("name", 3);
    LogCapture log;
    EXPECT_EQ(prefs.Store().GetInt("level", 1), 1);
    // Text under a numeric key is not converted; the float read falls back just as the integer
    // read does.
    EXPECT_EQ(prefs.Store().GetFloat("level", 0.5f), 0.5f);
    EXPECT_EQ(prefs.Store().GetString("name", "x"), "x");
    EXPECT_TRUE(log.Contains(LogLevel::Warn, "'level'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warn, "'name'"));
}

TEST(PrefsStore, SetIntListWritesEachElementThenTheCount) {
    TempPrefs prefs;
    prefs.Store().SetIntList("days", {4, 5, 6});
    EXPECT_EQ(prefs.Raw().GetInt("days0"), 4);
    EXPECT_EQ(prefs.Raw().GetInt("days1"), 5);
    EXPECT_EQ(prefs.Raw().GetInt("days2"), 6);
    EXPECT_EQ(prefs.Raw().GetInt("daysCount"), 3);
    // A shorter list leaves the old tail in place; readers stop at the count.
    prefs.Store().SetIntList("days", {9});
    EXPECT_EQ(prefs.Raw().GetInt("days2"), 6);
    EXPECT_EQ(prefs.Store().GetIntList("days", 0, 0), std::vector<int>{9});
}

TEST(PrefsStore, GetIntListFallsBackToTheDefaultsPerElementAndForTheCount) {
    TempPrefs prefs;
    // The second argument fills missing elements and the third is the length used when no count is
    // stored, so this gives two eights.
    EXPECT_EQ(prefs.Store().GetIntList("missing", 8, 2), (std::vector<int>{8, 8}));
    // Only element 1 exists and there is no "partialCount", so the length 3 comes from the default
    // and elements 0 and 2 are filled with -1.
    prefs.Raw().SetInt("partial1", 3);
    EXPECT_EQ(prefs.Store().GetIntList("partial", -1, 3), (std::vector<int>{-1, 3, -1}));
    EXPECT_TRUE(prefs.Store().GetIntList("missing", 8, 0).empty());
}

TEST(PrefsStore, ADamagedListCountNeverAllocatesWithoutBound) {
    // A negative count, one just past the limit and a huge one. Two billion ints would take about
    // 8 GB, so the count has to be checked before the vector is sized.
    const int counts[] = {-5, game::PrefsStore::kMaxListCount + 1, 2000000000};
    for (const int count : counts) {
        SCOPED_TRACE(count);
        TempPrefs prefs;
        prefs.Raw().SetInt("bagCount", count);
        LogCapture log;
        // A bad count is replaced by the default count of 2, not cut down to the limit.
        EXPECT_EQ(prefs.Store().GetIntList("bag", 1, 2), (std::vector<int>{1, 1}));
        EXPECT_TRUE(log.Contains(LogLevel::Warn, "'bag'"));
    }
}

TEST(NumberText, ParsesOnlyWholeFiniteNumbers) {
    const struct {
        const char* text;
        // An empty optional marks text that must be refused. The whole text has to be used up, so
        // "12abc" does not read as 12 nor "2024-05-01" as 2024, and "1e999" fails because it is
        // too large for a double.
        std::optional<double> value;
    } cases[] = {
        {"300", 300.0}, {"1234.5", 1234.5}, {"-0.25", -0.25}, {"1e3", 1000.0}, {"1E+20", 1e20},
        {"", {}},       {"1,5", {}},        {"12abc", {}},    {" 12", {}},     {"abc", {}},
        {"nan", {}},    {"inf", {}},        {"1e999", {}},    {"1.2.3", {}},   {"2024-05-01", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(game::ParseDouble(c.text), c.value);
    }
    EXPECT_EQ(game::ParseInt64("1714521600000"), 1714521600000);
    EXPECT_EQ(game::ParseInt64("-3"), -3);
    EXPECT_FALSE(game::ParseInt64("3.0").has_value());
    // Twenty digits exceed the 64-bit maximum of about 9.2e18, so the result is empty, not wrapped
    // or clamped.
    EXPECT_FALSE(game::ParseInt64("99999999999999999999").has_value());
    EXPECT_FALSE(game::ParseInt64("").has_value());
}

// Number formatting that swaps the point and the comma and groups digits by three. A stream that
// follows the global locale would write 1234.5 as "1.234,5".
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(NumberText, UsesAPointWhateverTheProcessLocale) {
    // The locale object owns the facet and deletes it, so the bare `new` needs no matching delete.
    // The old locale is kept for restoring.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // only where installed; the C++ locale is set regardless
    EXPECT_EQ(game::FormatDouble(1234.5), "1234.5");
    EXPECT_EQ(game::FormatDouble(300.0), "300");
    EXPECT_EQ(game::FormatDouble(0.1), "0.1");
    EXPECT_EQ(game::ParseDouble("1234.5"), 1234.5);
    EXPECT_EQ(game::FormatInt64(1234567), "1234567");
    // Both locales belong to the whole process, so they are put back for later tests. The checks
    // above use EXPECT, which lets a failing test still reach this line.
    std::locale::global(previous);
    std::setlocale(LC_NUMERIC, "C");
}

TEST(NumberText, FormattedDoublesReadBackExactly) {
    // 1.0 / 3.0 and 123456789012345.0 need more than the six significant digits that streams print
    // by default, so a shortened format would not read back equal.
    for (const double v : {0.0, 300.0, 1234.5, 0.1, 1.0 / 3.0, 1e20, 123456789012345.0, -7.75}) {
        EXPECT_EQ(game::ParseDouble(game::FormatDouble(v)), v) << game::FormatDouble(v);
    }
}

TEST(DoubleText, UnparsableTextReadsTheDefaultAndIsLogged) {
    TempPrefs prefs;
    prefs.Store().SetString("gold", "1,234.5");
    LogCapture log;
    // "1,234.5" is refused as a whole and not read as 1, so the caller gets 300.
    EXPECT_EQ(game::GetDoubleText(prefs.Store(), "gold", 300.0), 300.0);
    EXPECT_TRUE(log.Contains(LogLevel::Warn, "'gold'"));
    EXPECT_EQ(game::GetDoubleText(prefs.Store(), "absent", 300.0), 300.0);
}

TEST(DoubleText, ANonFiniteAmountIsRefusedAndTheStoredValueStays) {
    TempPrefs prefs;
    game::SetDoubleText(prefs.Store(), "gold", 50.0);
    LogCapture log;
    // ParseDouble refuses "inf" and "nan", so storing either would lose the amount on the next
    // read. Both calls leave "50" in place and log one refusal each.
    game::SetDoubleText(prefs.Store(), "gold", std::numeric_limits<double>::infinity());
    game::SetDoubleText(prefs.Store(), "gold", std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(prefs.Raw().GetString("gold"), "50");
    EXPECT_EQ(log.Count("refusing"), 2);
}

}  // namespace
