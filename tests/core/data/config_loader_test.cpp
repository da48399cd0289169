#include "core/data/config_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>

#include "core/data/config_fields.h"
#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using game::ConfigLoader;
using game::ConfigTableRequest;
using game::ConfigTextDone;
using game::kConfigTableCount;
using game::kConfigTableNames;
using nlohmann::json;

// Built from the source directory, so the tests don't depend on the working directory.
std::filesystem::path FixtureFolder() {
    return testing_support::SourceDir() / "tests" / "data" / "config";
}

std::string FixtureText(std::string_view table) {
    // Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
    // string, not an error here.
    std::ifstream in(FixtureFolder() / (std::string(table) + ".json"), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Holds every request until the test answers it, as the bundle manager does over several frames.
struct DeferredSource {
    // A request together with the callback that completes it. Entries stay in the list after being
    // answered, so a test can answer one twice.
    struct Pending {
        ConfigTableRequest request;
        ConfigTextDone done;
    };
    std::vector<Pending> pending;
    game::ConfigTextSource Source() {
        // The closure keeps a pointer to this object, so the source must stay in place for as long
        // as a loader may call it.
        return [this](const ConfigTableRequest& request, ConfigTextDone done) {
            pending.push_back({request, std::move(done)});
        };
    }
    void Answer(std::size_t i) { pending[i].done(FixtureText(pending[i].request.tableName)); }
};

// Folder fixtures, except that the named tables get the given text (nullopt: the asset is missing).
game::ConfigTextSource FixturesWith(std::map<std::string, std::optional<std::string>> replaced) {
    // Calls done before returning, so with this source a loader has all its answers by the time
    // Init returns.
    return [replaced = std::move(replaced)](const ConfigTableRequest& request, ConfigTextDone done) {
        const auto it = replaced.find(request.tableName);
        // A replaced table passes its optional on as it is, so nullopt reaches the loader as a
        // missing asset; a table not in the map gets its fixture text.
        done(it != replaced.end() ? it->second : std::optional<std::string>(FixtureText(request.tableName)));
    };
}

template <class T>
T FromJson(const json& j) {
    return j.get<T>();
}

// Every field of every row equals its fixture value, and no field kept its zero default (all were read).
template <std::size_t I>
void ExpectTableMatchesFixture(const ConfigLoader& loader) {
    using Row = std::tuple_element_t<I, game::ConfigRowTypes>;
    // The same index picks the name here and the row type above, so both lists must keep the same
    // order.
    const std::string_view table = kConfigTableNames[I];
    SCOPED_TRACE(std::string(table));
    const json fixture = json::parse(FixtureText(table));
    const auto& rows = loader.Rows<I>();
    // Stops on a size mismatch, because the loop below indexes the fixture by the loader's row
    // count.
    ASSERT_EQ(rows.size(), fixture.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Unpacks the tuple of field descriptors and runs the inner lambda once for each. Every
        // field has its own type T, so an ordinary loop couldn't do this.
        std::apply(
            [&](const auto&... field) {
                (
                    [&] {
                        using T = std::remove_cvref_t<decltype(rows[r].*field.member)>;
                        SCOPED_TRACE(std::string(field.key));
                        // ASSERT returns from the inner lambda alone, so a missing key skips the
                        // lookup below and the next field is still checked.
                        ASSERT_TRUE(fixture[r].contains(field.key));
                        EXPECT_EQ(rows[r].*field.member, FromJson<T>(fixture[r][field.key]));
                        // T{} is zero, an empty string or an empty array. Every fixture cell must
                        // therefore hold something else, or an unread field would look the same as
                        // one read correctly.
                        EXPECT_NE(rows[r].*field.member, T{});
                    }(),
                    ...);
            },
            game::ConfigRowFields<Row>::kFields);
    }
}

// Spreads the indexes 0 to count - 1 into template arguments, since the row type changes with each
// table.
template <std::size_t... I>
void ExpectAllTablesMatchFixtures(const ConfigLoader& loader, std::index_sequence<I...>) {
    (ExpectTableMatchesFixture<I>(loader), ...);
}

TEST(ConfigLoader, RequestsTheTwentyThreeTablesInOrderByTheirAssetPaths) {
    DeferredSource source;
    ConfigLoader loader(source.Source());
    loader.Init([] {});
    // All the requests are out before a single answer is given; the loader doesn't wait for one
    // table before asking for the next.
    ASSERT_EQ(source.pending.size(), kConfigTableCount);
    const char* expected[] = {
        "Langu_cs_age",         "Scene_cs_Config",        "Level_cs_Config",       "LvReward_cs_Config",
        "Gun_cs_Config",        "Enemy_cs_Config",        "PlayerLevel_cs_Config", "Player_cs_Config",
        "Chapter_cs_Config",    "GunUse_cs_Config",       "Mission_cs_Config",     "LevelEnemy_cs_Config",
        "OnlineBox_cs_Config",  "SignIn_cs_Config",       "DiamondShop_cs_Config", "GoldReward_cs_Config",
        "Obs_cs_Config",        "AttrLv_cs_Config",       "AttrUpLv_cs_Config",    "AttrMaxLv_cs_Config",
        "GunAbility_cs_Config", "GunLvConsume_cs_Config", "BonusReward_cs_Config",
    };
    // Position matters as well as content: request i must carry the table name and the asset path
    // of entry i.
    for (std::size_t i = 0; i < kConfigTableCount; ++i) {
        EXPECT_EQ(source.pending[i].request.tableName, expected[i]);
        EXPECT_EQ(source.pending[i].request.assetPath,
                  std::string("Assets.Pro_ca_ject.GameJson.") + expected[i] + ".json");
    }
    EXPECT_EQ(loader.PendingTables().size(), kConfigTableCount);
}

TEST(ConfigLoader, EveryTableLoadsWithEveryFieldWhateverTheCompletionOrder) {
    DeferredSource source;
    ConfigLoader loader(source.Source());
    int called = 0;
    loader.Init([&] { ++called; });
    std::vector<std::size_t> order(kConfigTableCount);
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // The fixed seed repeats the same shuffled order from run to run, so a failure can be
    // reproduced.
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    for (std::size_t n = 0; n < order.size(); ++n) {
        // Checked before each answer, the last included, so a callback that came one table early
        // would be seen.
        EXPECT_EQ(called, 0) << "the callback waits for the last table";
        source.Answer(order[n]);
        EXPECT_EQ(loader.LoadedCount(), static_cast<int>(n + 1));
    }
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(loader.IsComplete());
    EXPECT_FALSE(loader.HasFailures());
    EXPECT_TRUE(loader.PendingTables().empty());
    for (const auto name : kConfigTableNames) EXPECT_TRUE(loader.IsTableLoaded(name)) << name;
    ExpectAllTablesMatchFixtures(loader, std::make_index_sequence<kConfigTableCount>{});
}

TEST(ConfigLoader, TypedFieldsHoldTheirFixtureValues) {
    ConfigLoader loader(game::MakeFolderConfigSource(FixtureFolder()));
    // An empty callback is allowed. The folder source answers during Init, which is why
    // completeness can be asserted straight away.
    loader.Init({});
    ASSERT_TRUE(loader.IsComplete());
    ASSERT_EQ(loader.GunRows().size(), 2u);
    // Values differ between rows as well as fields: GunId is 102 in row 0 and 202 in row 1, so a
    // mixed-up row shows.
    const game::GunConfigRow& gun = loader.GunRows()[1];
    EXPECT_EQ(gun.GunId, 202);
    EXPECT_EQ(gun.Name, "Name_1");
    EXPECT_EQ(gun.HandRotation, (std::vector<double>{12.5, -12.0, 1.5}));
    EXPECT_DOUBLE_EQ(gun.TrialPreviewScale, 227.25);
    // The escapes are the UTF-8 bytes of two characters, so this checks that text outside ASCII
    // comes through unchanged.
    EXPECT_EQ(loader.LocalizedTextRows()[0].Chinese, "Chinese_0_\xe4\xb8\xad\xe6\x96\x87");
    EXPECT_EQ(loader.LevelEnemyRows()[0].EnemyKindCaps, (std::vector<std::string>{"6|0", "-1"}));
    EXPECT_EQ(loader.LevelEnemyRows()[1].EnemyKinds, (std::vector<int>{3, 4, 1}));
    // Shield is a whole number in this table and a fraction in the next one, 106 against 107.25,
    // and the two tables also spell its key differently.
    EXPECT_EQ(loader.AttributeMaxLevelRows()[0].Shield, 106);
    EXPECT_DOUBLE_EQ(loader.AttributeLevelRows()[0].Shield, 107.25);
    EXPECT_EQ(loader.CrossPromoteRewardRows()[1].RewardCount, 203);
    EXPECT_EQ(loader.SkinRows()[0].GunShootScale, 115.25);
    EXPECT_EQ(loader.SignInRows()[1].Day, 201);
}

TEST(ConfigLoader, MissingKeysLeaveZeroOrEmptyAndUnknownKeysAreIgnored) {
    ConfigLoader loader;
    for (const auto name : kConfigTableNames) {
        // Two rows per table: an empty object, and one with an unknown key and a null. The null
        // must count as absent, not as a wrong type, in tables that do have that key.
        ASSERT_TRUE(loader.ParseTable(name, R"([{}, {"NoSuchKey": 5, "I_cs_D": null}])")) << name;
    }
    // A vector built with a count holds that many default rows, so this compares both parsed rows
    // with untouched ones.
    EXPECT_EQ(loader.GunRows(), (std::vector<game::GunConfigRow>(2)));
    EXPECT_EQ(loader.LocalizedTextRows(), (std::vector<game::LocalizedTextConfigRow>(2)));
    EXPECT_EQ(loader.EnemyRows(), (std::vector<game::EnemyConfigRow>(2)));
    EXPECT_EQ(loader.LevelEnemyRows(), (std::vector<game::LevelEnemyConfigRow>(2)));
    EXPECT_EQ(loader.CrossPromoteRewardRows(), (std::vector<game::CrossPromoteRewardConfigRow>(2)));
    // A second parse replaces the table's rows, so index 0 below is this row and not the empty one
    // from the loop.
    ASSERT_TRUE(loader.ParseTable("Level_cs_Config", R"([{"I_cs_D": 3, "Scene_cs_Id": 2}])"));
    EXPECT_EQ(loader.LevelRows()[0].SceneId, 2);
    EXPECT_EQ(loader.LevelRows()[0].LevelId, 0);
    EXPECT_EQ(loader.LevelRows()[0].HealthRate, 0.0);
}

TEST(ConfigLoader, RowsKeepTheArrayOrderWhateverTheirIds) {
    ConfigLoader loader;
    ASSERT_TRUE(loader.ParseTable("Level_cs_Config", R"([{"I_cs_D": 9, "Level_cs_ID": 40}, {"I_cs_D": 1},
        {"I_cs_D": 7}, {"I_cs_D": 2}, {"I_cs_D": 30, "Level_cs_ID": 3, "Scene_cs_Id": 5}])"));
    ASSERT_EQ(loader.LevelRows().size(), 5u);
    // Rows are found by position: index 4 is the element with id 30, which sorting by id would
    // also put last, but index 0 below has id 9 and would move.
    EXPECT_EQ(loader.LevelRows()[4].SceneId, 5) << "level 5 is the fifth element";
    EXPECT_EQ(loader.LevelRows()[0].LevelId, 40);
}

TEST(ConfigLoader, AMissingTableIsCountedFailedAndLoggedAndStartUpGoesOn) {
    LogCapture log;
    ConfigLoader loader(FixturesWith({{"Enemy_cs_Config", std::nullopt}}));
    int called = 0;
    loader.Init([&] { ++called; });
    // A failed table counts as finished, so one missing asset can't hold the callback back.
    EXPECT_EQ(called, 1) << "the loading screen is never left waiting";
    EXPECT_TRUE(loader.IsComplete());
    EXPECT_EQ(loader.FailedTables(), std::vector<std::string>{"Enemy_cs_Config"});
    EXPECT_FALSE(loader.IsTableLoaded("Enemy_cs_Config"));
    EXPECT_TRUE(loader.EnemyRows().empty());
    EXPECT_EQ(loader.GunRows().size(), 2u) << "the other tables still load";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Enemy_cs_Config' is missing"));
    // The summary line gives the count and the names, beside the separate line for the table
    // itself.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "1 of 23 tables failed to load: Enemy_cs_Config"));
}

TEST(ConfigLoader, AMalformedTableFailsAloneWithALineNamingTableRowAndField) {
    // Each text breaks the gun table in one way, and logged is the part of the error that must
    // name the spot. Rows and elements count from zero, so "row 1" is the second object. The value
    // 4294967296 is 2 to the power 32, which would become 0 if it were merely cut to 32 bits.
    const struct Case {
        const char* what;
        const char* text;
        const char* logged;
    } cases[] = {
        {"not json", R"([{"Gun_cs_ID": 1},)", "'Gun_cs_Config' is not valid JSON"},
        {"an object, not an array", R"({"Gun_cs_ID": 1})", "'Gun_cs_Config' is object, not an array"},
        {"a row that is no object", R"([{"Gun_cs_ID": 1}, 5])", "'Gun_cs_Config' row 1 is an integer"},
        {"text in an int field", R"([{"Gun_cs_ID": "7"}])", "row 0 field \"Gun_cs_ID\": expected an integer"},
        {"fraction in an int field", R"([{}, {"Shoot_cs_Type": 1.5}])", "row 1 field \"Shoot_cs_Type\""},
        {"int beyond 32 bits", R"([{"Gun_cs_ID": 4294967296}])", "outside the 32-bit range"},
        {"number in a string field", R"([{"Gun_cs_Name": 3}])", "\"Gun_cs_Name\": expected a string"},
        {"text in a double field", R"([{"Reload_cs_Time": "1.5"}])", "\"Reload_cs_Time\": expected a number"},
        {"scalar for an array", R"([{"gun_cs_InitPos": 1.0}])", "\"gun_cs_InitPos\": expected an array"},
        {"bad array element", R"([{"gun_cs_InitPos": [1, "x", 3]}])", "element 1: expected a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        // A new loader for each case, with the other tables taken from their fixtures, so the one
        // expected failure stands alone.
        ConfigLoader loader(FixturesWith({{"Gun_cs_Config", c.text}}));
        int called = 0;
        loader.Init([&] { ++called; });
        EXPECT_EQ(called, 1);
        EXPECT_EQ(loader.FailedTables(), std::vector<std::string>{"Gun_cs_Config"});
        // In several cases row 0 is valid and a later row fails; the good row must be dropped as
        // well.
        EXPECT_TRUE(loader.GunRows().empty()) << "no half-read table";
        EXPECT_EQ(loader.SceneRows().size(), 2u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << "wanted: " << c.logged;
    }
}

TEST(ConfigLoader, WholeNumbersWrittenWithAFractionReadAsInts) {
    ConfigLoader loader;
    // 3.0 has no fractional part and fits an int field, while 1.5 is refused in the test above.
    // The other way round, a whole 2 is accepted for a double.
    ASSERT_TRUE(loader.ParseTable("Gun_cs_Config", R"([{"Gun_cs_ID": 3.0, "Reload_cs_Time": 2}])"));
    EXPECT_EQ(loader.GunRows()[0].GunId, 3);
    EXPECT_EQ(loader.GunRows()[0].ReloadSeconds, 2.0);
}

TEST(ConfigLoader, EachTableIsParsedUnderTheNameItWasRequestedBy) {
    // The scene table's asset answers with gun rows: they land in the scene table (as empty scene rows,
    // since no key matches), never in the gun table.
    ConfigLoader loader(FixturesWith({{"Scene_cs_Config", FixtureText("Gun_cs_Config")}}));
    loader.Init({});
    EXPECT_FALSE(loader.HasFailures());
    EXPECT_EQ(loader.SceneRows(), (std::vector<game::SceneConfigRow>(2)));
    // 102 comes from the gun table's own request, which shows that the scene answer didn't disturb
    // it.
    EXPECT_EQ(loader.GunRows()[0].GunId, 102);
}

TEST(ConfigLoader, ParseTableIgnoresUnknownNamesAndKeepsRowsOnFailure) {
    ConfigLoader loader;
    LogCapture log;
    // An unknown name returns false with a warning, where a malformed table logs an error.
    EXPECT_FALSE(loader.ParseTable("Weapon_cs_Config", "[]"));
    EXPECT_TRUE(log.Contains(LogLevel::Warn, "'Weapon_cs_Config' is not a configuration table"));
    ASSERT_TRUE(loader.ParseTable("Obs_cs_Config", R"([{"Obs_cs_Type": 5, "Default_cs_Hp": 300}])"));
    // A failed parse must leave the earlier row alone, so the text has to be read completely
    // before the stored rows are replaced.
    EXPECT_FALSE(loader.ParseTable("Obs_cs_Config", "not json"));
    ASSERT_EQ(loader.ObstacleRows().size(), 1u);
    EXPECT_EQ(loader.ObstacleRows()[0].DefaultHp, 300);
}

TEST(ConfigLoader, LateDuplicateAndOrphanCompletionsAreHarmless) {
    DeferredSource source;
    int called = 0;
    {
        // The inner scope destroys the loader while the source still holds its callbacks; called
        // and source live outside it so they can be used afterwards.
        ConfigLoader loader(source.Source());
        loader.Init([&] { ++called; });
        LogCapture log;
        source.Answer(0);
        source.Answer(0);  // a second answer for one request
        // The second answer warns and isn't counted, otherwise the total would reach the table
        // count with tables still pending.
        EXPECT_EQ(loader.LoadedCount(), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Warn, "'Langu_cs_age' completed twice"));
        EXPECT_EQ(loader.PendingTables().size(), kConfigTableCount - 1);
        EXPECT_EQ(loader.PendingTables().front(), "Scene_cs_Config");
        // Adding 100 rather than 1 would show which of the two callbacks ran if the final count
        // were not zero.
        loader.Init([&] { called += 100; });  // ignored: the tables load once
        EXPECT_EQ(source.pending.size(), kConfigTableCount);
    }
    // Starts at 1 because request 0 was answered above. These callbacks outlive their loader, so
    // they must notice it is gone and do nothing, its Init callback included.
    for (std::size_t i = 1; i < kConfigTableCount; ++i) source.Answer(i);  // the loader is gone
    EXPECT_EQ(called, 0);
}

// With no source there is nobody to answer later, so Init itself has to fail the tables and run
// the callback before it returns.
TEST(ConfigLoader, WithNoSourceEveryTableFailsAndTheCallbackStillRuns) {
    LogCapture log;
    ConfigLoader loader;
    int called = 0;
    loader.Init([&] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_EQ(loader.FailedTables().size(), kConfigTableCount);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no table source"));
}

TEST(ConfigLoader, TheShippedTablesAllLoad) {
    const auto folder = testing_support::SourceDir() / "content" / "GameJson";
    // A tree without the game content skips the test and doesn't fail it.
    if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no content/GameJson in this tree";
    LogCapture log;
    ConfigLoader loader(game::MakeFolderConfigSource(folder));
    int called = 0;
    loader.Init([&] { ++called; });
    EXPECT_EQ(called, 1);
    // Compared with an empty list, not tested for emptiness, so a failure prints the names of the
    // broken tables.
    EXPECT_EQ(loader.FailedTables(), std::vector<std::string>{});
    EXPECT_TRUE(log.Contains(LogLevel::Info, "all 23 tables loaded"));
    EXPECT_FALSE(loader.LevelRows().empty());
    EXPECT_FALSE(loader.LocalizedTextRows().empty());
}

TEST(ConfigLoader, FixturesUseExactlyTheKnownKeysOfEachTable) {
    // Guards the fixtures themselves: a key misspelt in them would otherwise go unnoticed.
    for (const auto name : kConfigTableNames) {
        SCOPED_TRACE(std::string(name));
        const auto keys = ConfigLoader::KeysOf(name);
        ASSERT_FALSE(keys.empty());
        // The set drops repeated keys, so a size smaller than the list's means a key is listed
        // twice.
        const std::set<std::string_view> known(keys.begin(), keys.end());
        EXPECT_EQ(known.size(), keys.size()) << "a key is listed twice";
        for (const auto& row : json::parse(FixtureText(name))) {
            std::set<std::string> present;
            for (const auto& [key, value] : row.items()) present.insert(key);
            // Equality works both ways: a misspelt key in a fixture row and a known key left out
            // both fail.
            EXPECT_EQ(present, std::set<std::string>(keys.begin(), keys.end()));
        }
    }
    EXPECT_TRUE(ConfigLoader::KeysOf("Nope").empty());
    // Near-identical keys differ from table to table in where they are split or in letter case, so
    // each table needs its own list.
    EXPECT_EQ(ConfigLoader::KeysOf("AttrMaxLv_cs_Config").back(), "Shi_cs_eld");
    EXPECT_EQ(ConfigLoader::KeysOf("AttrLv_cs_Config").back(), "Sh_cs_ield");
    EXPECT_EQ(ConfigLoader::KeysOf("GunUse_cs_Config").front(), "I_cs_d");
}

}  // namespace

namespace {

// The game's loader is a process-wide object: between tests in one binary its rows and its started flag
// must not carry over.
TEST(ConfigLoader, TheTestResetForgetsTheGameLoadersRowsAndItsStart) {
    ConfigLoader& loader = ConfigLoader::Instance();
    ASSERT_TRUE(loader.ParseTable("Scene_cs_Config", R"([{"Scene_cs_Id": 4, "Scene_cs_Name": "Dock"}])"));
    ASSERT_EQ(loader.SceneRows().size(), 1u);
    int ended = 0;
    // This Init sets the started flag and fails every table, so rows, counts and failures are all
    // there for the reset to clear.
    loader.Init([&] { ++ended; });  // no source: every table fails at once
    ASSERT_EQ(ended, 1);

    ConfigLoader::ResetForTests();
    // Instance is asked again after the reset and the old reference left alone, so the checks hold
    // whether the object is cleared or replaced.
    EXPECT_TRUE(ConfigLoader::Instance().SceneRows().empty());
    EXPECT_EQ(ConfigLoader::Instance().LoadedCount(), 0);
    EXPECT_FALSE(ConfigLoader::Instance().HasFailures());
    engine::LogCapture log;
    ConfigLoader::Instance().Init([&] { ++ended; });
    // A count of 2 shows that the second Init really ran; a started flag left over would have made
    // it ignored, as in the late-answer test above.
    EXPECT_EQ(ended, 2);
    EXPECT_FALSE(log.Contains("Init called again"));
    // Clears the failures this Init just caused, so later tests in the same binary find an unused
    // loader.
    ConfigLoader::ResetForTests();
}

}  // namespace
