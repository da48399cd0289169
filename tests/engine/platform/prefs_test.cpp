/*
 * Checks a typed key-value store kept in a JSON file: what is written must come back with the same
 * kind and value, and a missing, damaged, newer or half-written file must never stop the store
 * from working. Most tests fill a store, save it or let it close, and open a second one on the
 * same path to see what reached the disk. Each works in its own TempDir. The log is captured where
 * a message is part of the behaviour.
 */
#include "engine/platform/prefs.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <string>

#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::PrefKind;
using engine::Prefs;
using testing_support::TempDir;

// A numpunct that writes "," as the decimal point, as a German C++ locale would.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

// Puts a comma-decimal C++ locale (and, where installed, a German C locale) in place for one test.
class ForeignNumberLocale {
public:
    // std::locale::global returns the locale it replaces, so the old one is saved in the same
    // step. The facet is made with new and never deleted here because std::locale takes ownership
    // of it.
    ForeignNumberLocale()
        : previous_(std::locale::global(std::locale(std::locale::classic(), new CommaDecimal))) {
        // A null argument only asks for the current name. The text is copied into a string because
        // a later setlocale call may overwrite the buffer it points to.
        const char* old = std::setlocale(LC_NUMERIC, nullptr);
        previousC_ = old != nullptr ? old : "C";
        std::setlocale(LC_NUMERIC,
                       "de_DE.UTF-8");  // absent on minimal machines; the C++ locale still applies
    }
    ~ForeignNumberLocale() {
        // The C++ locale goes back first: installing a named one also resets the C locale, which
        // would undo the LC_NUMERIC restore if the order were swapped.
        std::locale::global(previous_);
        std::setlocale(LC_NUMERIC, previousC_.c_str());
    }

private:
    std::locale previous_;
    std::string previousC_;
};

TEST(Prefs, EveryKindRoundTripsThroughTheFile) {
    TempDir dir;
    const auto file = dir.Path() / "prefs.json";
    const int ints[] = {0, 1, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    // JSON has no number for infinity, so that value needs a form of its own in the file. The
    // largest and smallest values show that no digits or range are lost.
    const float floats[] = {0.0f,
                            0.5f,
                            0.1f,
                            -3.25f,
                            1e-30f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity()};
    // \"300\" and \"1234.5\" must come back as strings, not numbers. The last entry gives its
    // length of 10 because a plain literal would end at the embedded nul.
    const std::string strings[] = {"",
                                   "300",
                                   "1234.5",
                                   "hello world",
                                   "\xe4\xb8\xad\xe6\x96\x87",
                                   "quote \" backslash \\ newline \n tab \t",
                                   std::string("nul\0inside", 10)};
    {
        Prefs prefs(file);
        for (std::size_t i = 0; i < std::size(ints); ++i) prefs.SetInt("int" + std::to_string(i), ints[i]);
        for (std::size_t i = 0; i < std::size(floats); ++i)
            prefs.SetFloat("float" + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < std::size(strings); ++i)
            prefs.SetString("str" + std::to_string(i), strings[i]);
        // Kept out of the array because NaN is not equal to itself; the check below needs isnan.
        prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        prefs.SetInt("\xe9\x94\xae key with spaces", 7);
        ASSERT_TRUE(prefs.Save());
        EXPECT_FALSE(prefs.IsDirty());
    }
    Prefs reread(file);
    EXPECT_FALSE(reread.WasCorrupt());
    for (std::size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(reread.GetInt("int" + std::to_string(i)), ints[i]);
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        EXPECT_EQ(reread.GetFloat("float" + std::to_string(i)), floats[i]) << "float" << i;
    }
    for (std::size_t i = 0; i < std::size(strings); ++i) {
        EXPECT_EQ(reread.GetString("str" + std::to_string(i)), strings[i]) << "str" << i;
    }
    ASSERT_TRUE(reread.GetFloat("nan").has_value());
    EXPECT_TRUE(std::isnan(*reread.GetFloat("nan")));
    EXPECT_EQ(reread.GetInt("\xe9\x94\xae key with spaces"), 7);
    // 5 ints, 8 floats and 7 strings, plus the NaN and the key with spaces, make 22; no key may
    // overwrite another.
    EXPECT_EQ(reread.Count(), std::size(ints) + std::size(floats) + std::size(strings) + 2);
}

TEST(Prefs, FloatsAreWrittenAsShortDecimalTextWhateverTheLocale) {
    TempDir dir;
    {
        // Declared before the store, so it is still in force when the store is destroyed.
        ForeignNumberLocale german;
        Prefs prefs(dir.Path() / "prefs.json");
        prefs.SetFloat("sensitivity", 0.1f);
        prefs.SetFloat("scale", 1234.5f);
        ASSERT_TRUE(prefs.Save());
    }
    const std::string text = dir.Read("prefs.json");
    // The newline right after the digits rules out both \"0,1\" and the long form
    // 0.10000000149011612 that 0.1f takes when widened to double.
    EXPECT_NE(text.find("\"float\": 0.1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\"float\": 1234.5\n"), std::string::npos) << text;
    // The foreign locale is installed again for reading, since parsing could trip over the decimal
    // point just as writing could.
    ForeignNumberLocale german;
    Prefs reread(dir.Path() / "prefs.json");
    EXPECT_EQ(reread.GetFloat("sensitivity"), 0.1f);
    EXPECT_EQ(reread.GetFloat("scale"), 1234.5f);
}

TEST(Prefs, ReadsOfAnotherKindAreAbsentAndWritesReplaceTheKind) {
    TempDir dir;
    Prefs prefs(dir.Path() / "prefs.json");
    EXPECT_FALSE(prefs.KindOf("k").has_value());
    prefs.SetInt("k", 3);
    EXPECT_EQ(prefs.KindOf("k"), PrefKind::Int);
    // A read of another kind gives no value; the int 3 is not converted to 3.0 or \"3\".
    EXPECT_FALSE(prefs.GetFloat("k").has_value());
    EXPECT_FALSE(prefs.GetString("k").has_value());
    prefs.SetString("k", "three");
    EXPECT_EQ(prefs.KindOf("k"), PrefKind::String);
    EXPECT_FALSE(prefs.GetInt("k").has_value());
    EXPECT_EQ(prefs.GetString("k"), "three");
    prefs.DeleteKey("k");
    EXPECT_FALSE(prefs.HasKey("k"));
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    prefs.DeleteAll();
    EXPECT_EQ(prefs.Count(), 0u);
}

TEST(Prefs, AMissingFileIsAnEmptyStoreAndSavingMakesItsFolder) {
    TempDir dir;
    // Neither folder exists yet, so Save has to create both levels.
    const auto file = dir.Path() / "nested" / "deeper" / "prefs.json";
    LogCapture log;
    {
        Prefs prefs(file);
        EXPECT_EQ(prefs.Count(), 0u);
        EXPECT_FALSE(prefs.WasCorrupt());
        prefs.SetInt("level", 4);
        ASSERT_TRUE(prefs.Save());
    }
    // A first run without a file is normal and must not warn.
    EXPECT_FALSE(log.Contains(LogLevel::Warn, "prefs"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, "prefs"));
    EXPECT_EQ(Prefs(file).GetInt("level"), 4);
    // Saving goes through a .tmp file beside the target, and none may be left behind after
    // success.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

TEST(Prefs, ChangesAreSavedWhenTheStoreCloses) {
    TempDir dir;
    const auto file = dir.Path() / "prefs.json";
    {
        Prefs prefs(file);
        // Save is not called here; closing the store at the end of the block is what writes the
        // value.
        prefs.SetString("name", "kept");
        EXPECT_TRUE(prefs.IsDirty());
    }
    EXPECT_EQ(Prefs(file).GetString("name"), "kept");
}

TEST(Prefs, AnUnreadableFileIsKeptAsideAndTheStoreStartsOnDefaults) {
    // The cases fail at different depths: bytes that do not parse, JSON whose top level is not an
    // object, an object without the format tag, and a tagged one whose values are not an object.
    // In the cut-short case two braces are left unclosed.
    const struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"garbage", "\x01\x02 not json at all"},
        {"empty", ""},
        {"cut short", R"({"format":"bulwark-prefs","version":1,"values":{"a":{"int":1})"},
        {"array", "[1,2,3]"},
        {"another program's json", R"({"values":{"a":{"int":1}}})"},
        {"values not an object", R"({"format":"bulwark-prefs","version":1,"values":[1]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const auto file = dir.Write("prefs.json", c.bytes);
        LogCapture log;
        Prefs prefs(file);
        EXPECT_TRUE(prefs.WasCorrupt());
        EXPECT_EQ(prefs.Count(), 0u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "prefs.json.corrupt"))
            << "the log names where the file went";
        // The damaged file is moved, not copied, so its old path is free for the next save.
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(dir.Read("prefs.json.corrupt"), c.bytes) << "the damaged bytes are kept untouched";
        // The game goes on and saves a fresh store beside the kept copy.
        prefs.SetInt("level", 2);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(Prefs(file).GetInt("level"), 2);
        EXPECT_EQ(dir.Read("prefs.json.corrupt"), c.bytes);
    }
}

TEST(Prefs, ASecondCorruptFileDoesNotOverwriteTheFirstKeptCopy) {
    TempDir dir;
    const auto file = dir.Write("prefs.json", "first damage");
    { Prefs prefs(file); }
    // Opening the first store moved the damaged file away, so this writes a new one at the same
    // path. The second kept copy then gets a number in its name.
    dir.Write("prefs.json", "second damage");
    { Prefs prefs(file); }
    EXPECT_EQ(dir.Read("prefs.json.corrupt"), "first damage");
    EXPECT_EQ(dir.Read("prefs.json.2.corrupt"), "second damage");
}

TEST(Prefs, BadEntriesAreSkippedAndTheRestOfTheFileIsKept) {
    TempDir dir;
    // Three of the eleven entries are usable and eight are not. 5000000000 is beyond an int's
    // 2147483647, 1e300 is beyond the largest float (about 3.4e38), and an entry with two kinds is
    // refused instead of picking one.
    const auto file = dir.Write("prefs.json", R"({"format":"bulwark-prefs","version":1,"values":{
        "good": {"int": 5}, "text": {"string": "ok"}, "ratio": {"float": 0.25},
        "wrongType": {"int": "five"}, "tooBig": {"int": 5000000000}, "fraction": {"int": 1.5},
        "bare": 3, "twoKinds": {"int": 1, "float": 2.0}, "unknownKind": {"double": 1.0},
        "notText": {"string": 12}, "hugeFloat": {"float": 1e300}}})");
    LogCapture log;
    Prefs prefs(file);
    EXPECT_FALSE(prefs.WasCorrupt());
    EXPECT_EQ(prefs.GetInt("good"), 5);
    EXPECT_EQ(prefs.GetString("text"), "ok");
    EXPECT_EQ(prefs.GetFloat("ratio"), 0.25f);
    EXPECT_EQ(prefs.Count(), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Warn, "'wrongType'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warn, "8 unreadable entries skipped"));
    EXPECT_TRUE(std::filesystem::exists(file)) << "a readable file is not moved aside";
}

TEST(Prefs, AFileFromANewerVersionKeepsTheValuesItShares) {
    TempDir dir;
    const auto file =
        dir.Write("prefs.json", R"({"format":"bulwark-prefs","version":9,"values":{"a":{"int":1}}})");
    LogCapture log;
    Prefs prefs(file);
    EXPECT_EQ(prefs.GetInt("a"), 1);
    // A higher version number alone brings a warning, not the treatment given to a corrupt file.
    EXPECT_TRUE(log.Contains(LogLevel::Warn, "version 9"));
}

TEST(Prefs, ALeftoverTemporaryFileFromAKilledSaveIsIgnored) {
    TempDir dir;
    const auto file = dir.Path() / "prefs.json";
    {
        Prefs prefs(file);
        prefs.SetInt("level", 3);
        ASSERT_TRUE(prefs.Save());
    }
    // Stands for a save cut off in the middle of an entry. The store must load prefs.json without
    // looking at it, and the next save must succeed although the name is already taken.
    dir.Write("prefs.json.tmp", R"({"format":"bulwark-prefs","version":1,"values":{"level":{"in)");
    Prefs prefs(file);
    EXPECT_EQ(prefs.GetInt("level"), 3);
    prefs.SetInt("level", 4);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Prefs(file).GetInt("level"), 4);
}

TEST(Prefs, AFailedSaveIsLoggedAndKeepsTheChangesForTheNextTry) {
    TempDir dir;
    // A plain file where a folder is needed makes the save fail whatever rights the test runs
    // with.
    dir.Write("blocker", "a file where the folder should be");
    LogCapture log;
    Prefs prefs(dir.Path() / "blocker" / "prefs.json");
    prefs.SetInt("level", 9);
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(prefs.IsDirty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "prefs: cannot"));
    // The failed save left the store dirty, so SaveIfDirty really tries again and reports the
    // failure too.
    EXPECT_FALSE(prefs.SaveIfDirty());
    EXPECT_EQ(prefs.GetInt("level"), 9);
}

TEST(Prefs, ReopenSavesTheOldFileAndReadsTheNewOneInPlace) {
    TempDir dir;
    Prefs prefs(dir.Path() / "a.json");
    prefs.SetInt("where", 1);
    {
        Prefs other(dir.Path() / "b.json");
        other.SetInt("where", 2);
    }
    // The pending value for a.json was never saved by hand; Reopen has to write it before it loads
    // b.json, or the last check would find nothing.
    prefs.Reopen(dir.Path() / "b.json");
    EXPECT_EQ(prefs.GetInt("where"), 2);
    EXPECT_EQ(Prefs(dir.Path() / "a.json").GetInt("where"), 1);
}

TEST(Prefs, TheProcessStoreLivesInTheChosenDataFolder) {
    TempDir dir;
    engine::SetPreferencesFolder(dir.Path());
    EXPECT_EQ(engine::PreferencesFolder(), dir.Path());
    engine::Preferences().SetInt("run", 1);
    ASSERT_TRUE(engine::Preferences().Save());
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "prefs.json"));
    TempDir other;
    // The address is taken before the folder changes, to show that the switch reloads the same
    // object instead of making a new one.
    Prefs& before = engine::Preferences();
    engine::SetPreferencesFolder(other.Path());
    EXPECT_EQ(&engine::Preferences(), &before) << "references held by services stay valid";
    EXPECT_FALSE(engine::Preferences().HasKey("run"));
}

}  // namespace
