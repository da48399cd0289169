// tests/content/content_test.cpp: the shipped tables keep every rule the game's readers rely on, and the
// checks themselves catch broken data with a message naming the table, the row and the field.
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/content/content_checks.h"
#include "tests/support/temp_dir.h"

namespace {

using content_checks::Content;
using content_checks::Problems;
using nlohmann::json;

// Both the cached load and the load test read from this one folder.
std::filesystem::path TablesDir() {
    return testing_support::SourceDir() / "content" / "GameJson";
}

// The tables are read once, on the first call, and the static object lives until the program ends.
// Tests get a const reference, so a test that wants to break data has to take its own copy first.
const Content& Shipped() {
    static const Content content = [] {
        // Load problems are dropped here because AllTwentyThreeTablesLoadAsJsonArrays loads the
        // same folder again and reports them. After a failed load the table is simply empty in
        // this object.
        Problems ignored;
        return Content::Load(TablesDir(), ignored);
    }();
    return content;
}

// ADD_FAILURE does not stop the test, so one run lists all the problems a check found and not just
// the first.
void ExpectNoProblems(const Problems& problems) {
    for (const std::string& problem : problems) ADD_FAILURE() << problem;
}

TEST(GameContent, AllTwentyThreeTablesLoadAsJsonArrays) {
    Problems problems;
    // This is a fresh load and not Shipped(), which throws its load problems away. The returned
    // tables are not needed, only the problems.
    Content::Load(TablesDir(), problems);
    ExpectNoProblems(problems);
    // A name dropped from TableNames() would go unread without any load problem, so the count is
    // checked on its own.
    EXPECT_EQ(content_checks::TableNames().size(), 23u);
}

// The value checks read fields through helpers such as Int, which give 0 for a field that is
// absent or not a number. This test tells a missing or mistyped field from a real 0.
TEST(GameContent, RowsCarryExactlyTheKeysAndTypesOfTheirRowType) {
    ExpectNoProblems(content_checks::CheckSchema(Shipped()));
}

TEST(GameContent, LevelsScenesBossesAndRewardsAgree) {
    ExpectNoProblems(content_checks::CheckLevels(Shipped()));
}

// This covers the enemy rows themselves, ids 1..3 and the tutorial id 28. Whether the kinds a
// level lists have their rows is tested by CheckLevels.
TEST(GameContent, EveryEnemyTheLevelsCanPlanHasARow) {
    ExpectNoProblems(content_checks::CheckEnemies(Shipped()));
}

TEST(GameContent, GunsAbilitiesUpgradeCostsAndTrialsAgree) {
    ExpectNoProblems(content_checks::CheckGuns(Shipped()));
}

TEST(GameContent, SkinsAndTalentTablesCoverEveryLevel) {
    ExpectNoProblems(content_checks::CheckPlayer(Shipped()));
}

TEST(GameContent, MenuRewardTablesFollowTheirScreens) {
    ExpectNoProblems(content_checks::CheckMenus(Shipped()));
}

TEST(GameContent, LanguageTableHasEveryUsedTextWithItsPlaceholders) {
    ExpectNoProblems(content_checks::CheckLanguage(Shipped()));
}

TEST(GameContent, EveryShowcaseTemplateTheShopsLoadIsShipped) {
    ExpectNoProblems(content_checks::CheckShowcases(Shipped()));
}

// Breaks one thing in a copy of the shipped data and expects the matching check to name it.
struct BrokenCase {
    // Shown through SCOPED_TRACE beside a failure, so it should tell the cases apart.
    const char* what;
    // Gets a copy made for this case alone, so it may change or erase whatever it likes.
    std::function<void(Content&)> breakIt;
    std::function<Problems(const Content&)> check;
    const char* expected;  // a substring of one reported problem
};

// The row is a position counted from 0, not an id. It must exist: indexing a non-const JSON array
// past its end fills the gap with null rows and raises no error.
json& Row(Content& c, const char* table, int row) {
    return c.MutableRows(table)[row];
}

// Finds a row by id, for cases that should not depend on where the row stands in the table. The
// first match wins.
json& RowWhere(Content& c, const char* table, const char* key, int value) {
    for (json& row : c.MutableRows(table))
        if (row[key] == value) return row;
    // With no match the first row is handed back, so the table must not be empty and the id in a
    // case must exist for the intended row to be edited.
    return c.MutableRows(table)[0];
}

// Removes only the first matching row and leaves the table as it is when nothing matches. The
// later rows move up by one, so checks that read by position see them shifted.
void EraseWhere(Content& c, const char* table, const char* key, int value) {
    json& rows = c.MutableRows(table);
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i][key] == value) {
            // The function returns right after the erase, because the index no longer points at
            // the row it was testing.
            rows.erase(i);
            return;
        }
}

// Each case goes through the same steps: copy the shipped data, see that the check passes, break
// one thing, run the same check again and look for the expected text.
TEST(GameContentChecks, NameTheTableRowAndFieldOfBrokenData) {
    using namespace content_checks;
    const BrokenCase cases[] = {
        {"misspelt key",
         [](Content& c) {
             // A misspelling is two changes, the right key gone and a wrong one added. The case
             // waits for the report on the wrong key.
             Row(c, "Gun_cs_Config", 0).erase("Gun_cs_ID");
             Row(c, "Gun_cs_Config", 0)["Gun_cs_Id"] = 1;
         },
         CheckSchema, "Gun_cs_Config row 0 \"Gun_cs_Id\": no such field"},
        {"double in an int field", [](Content& c) { Row(c, "Level_cs_Config", 3)["Scene_cs_Id"] = 1.5; },
         CheckSchema, "Level_cs_Config row 3 \"Scene_cs_Id\": must be a JSON integer"},
        {"unknown scene", [](Content& c) { Row(c, "Level_cs_Config", 4)["Scene_cs_Id"] = 99; }, CheckLevels,
         "Level_cs_Config row 4 \"Scene_cs_Id\""},
        {"boss that is not an enemy", [](Content& c) { Row(c, "Level_cs_Config", 9)["Is_cs_Boss"] = 77; },
         CheckLevels, "Level_cs_Config row 9 \"Is_cs_Boss\": boss 77"},
        {"level-enemy table shorter", [](Content& c) { c.MutableRows("LevelEnemy_cs_Config").erase(5); },
         CheckLevels, "LevelEnemy_cs_Config (whole table)"},
        {"tutorial level without room",
         [](Content& c) { Row(c, "LevelEnemy_cs_Config", 0)["MaxEnemy_cs_Num"] = 1; }, CheckLevels,
         "LevelEnemy_cs_Config row 0 \"MaxEnemy_cs_Num\""},
        {"max count 0", [](Content& c) { Row(c, "LevelEnemy_cs_Config", 20)["MaxLvEnemy_cs_Num"] = 0; },
         CheckLevels, "LevelEnemy_cs_Config row 20 \"MaxLvEnemy_cs_Num\""},
        {"planned size without a row",
         [](Content& c) { EraseWhere(c, "Enemy_cs_Config", "Enemy_cs_ID", 17); }, CheckLevels,
         "needs Enemy_cs_Config id 17"},
        {"hit range upside down",
         [](Content& c) {
             // Id 4 is kind 2, size 1, a wave enemy. The list has the right length but its minimum
             // 2.0 lies above its maximum 1.0, which is the rule under test.
             RowWhere(c, "Enemy_cs_Config", "Enemy_cs_ID", 4)["SecondKill_cs_ToDeadRate"] = {2.0, 1.0};
         },
         CheckEnemies, "\"SecondKill_cs_ToDeadRate\": must be [min, max]"},
        {"tutorial enemy renamed",
         [](Content& c) { RowWhere(c, "Enemy_cs_Config", "Enemy_cs_ID", 28)["Skin_cs_Value"] = "Practice"; },
         CheckEnemies, "id 28 must be kind 10"},
        {"gun without ability row", [](Content& c) { EraseWhere(c, "GunAbility_cs_Config", "Gun_cs_ID", 5); },
         CheckGuns, "GunAbility_cs_Config (whole table): gun 5 has no row"},
        {"missing upgrade cost", [](Content& c) { c.MutableRows("GunLvConsume_cs_Config").erase(3); },
         CheckGuns, "gun 1 has no cost for upgrade 4"},
        {"sniper with an mp3 clip",
         [](Content& c) {
             // Gun 2 stands in row 1 and is a sniper, so the check looks for this name with .wav
             // added. The case works as long as content/Sound has no such .wav file.
             RowWhere(c, "Gun_cs_Config", "Gun_cs_ID", 2)["Gun_cs_Audio"] = "enemy_sound_Rp_Shoot";
         },
         CheckGuns, "Gun_cs_Config row 1 \"Gun_cs_Audio\""},
        {"no unlocked sniper",
         [](Content& c) { RowWhere(c, "Gun_cs_Config", "Gun_cs_ID", 2)["Unl_cs_ock"] = 1; }, CheckGuns,
         "no sniper starts unlocked"},
        {"talent level row missing",
         [](Content& c) {
             // The last row is the one for talent level 31, as the expected text says. If the
             // table grows, that number has to change with it.
             c.MutableRows("AttrLv_cs_Config").erase(c.MutableRows("AttrLv_cs_Config").size() - 1);
         },
         CheckPlayer, "no row for talent level 31"},
        {"all upgrade weights 0",
         [](Content& c) {
             Row(c, "AttrUpLv_cs_Config", 7)["UpLv_cs_Rate"] = {0, 0, 0, 0, 0};
         },
         CheckPlayer, "AttrUpLv_cs_Config row 7 \"UpLv_cs_Rate\""},
        {"two map icons on one level",
         [](Content& c) {
             // The level is copied from row 1 and not written as a number, so the clash stays even
             // when the shipped unlock levels change.
             Row(c, "Player_cs_Config", 2)["Unlock_cs_Lv"] = Row(c, "Player_cs_Config", 1)["Unlock_cs_Lv"];
         },
         CheckPlayer, "Player_cs_Config row 2 \"Unlock_cs_Lv\": two map icons"},
        {"box reward range empty",
         [](Content& c) { Row(c, "OnlineBox_cs_Config", 0)["Reward_cs_Ads"] = "1|5~5"; }, CheckMenus,
         "OnlineBox_cs_Config row 0 \"Reward_cs_Ads\""},
        {"box reward of an unknown type",
         [](Content& c) { Row(c, "OnlineBox_cs_Config", 1)["Reward_cs_Time"] = "4|5"; }, CheckMenus,
         "OnlineBox_cs_Config row 1 \"Reward_cs_Time\""},
        {"no big box can be drawn",
         [](Content& c) {
             // Two rows are set to 0 together, since the expected problem is about a whole box
             // type and not about one row.
             Row(c, "OnlineBox_cs_Config", 3)["Ra_cs_te"] = 0;
             Row(c, "OnlineBox_cs_Config", 4)["Ra_cs_te"] = 0;
         },
         CheckMenus, "no box of type 2"},
        {"diamond shop slot ids with a gap",
         [](Content& c) { Row(c, "DiamondShop_cs_Config", 3)["Diamond_cs_ShopID"] = 7; }, CheckMenus,
         "DiamondShop_cs_Config row 3 \"Diamond_cs_ShopID\": slot ids 1..6 in order"},
        {"gold reward ids out of order",
         [](Content& c) { Row(c, "GoldReward_cs_Config", 0)["Gold_cs_RewardID"] = 2; }, CheckMenus,
         "GoldReward_cs_Config row 0 \"Gold_cs_RewardID\": ids 1..3 in order"},
        {"sign-in weapon is a rifle",
         [](Content& c) { Row(c, "SignIn_cs_Config", 7)["Reward_cs_Count"] = 1; }, CheckMenus,
         "SignIn_cs_Config row 7 \"Reward_cs_Count\": gun 1 must be a sniper"},
        {"two final missions", [](Content& c) { Row(c, "Mission_cs_Config", 2)["Last_cs_Mission"] = 1; },
         CheckMenus, "Mission_cs_Config row 2 \"Last_cs_Mission\""},
        {"obstacle kind missing", [](Content& c) { EraseWhere(c, "Obs_cs_Config", "Obs_cs_Type", 6); },
         CheckMenus, "no row for obstacle kind 6"},
        {"format lost its placeholder",
         [](Content& c) { Row(c, "Langu_cs_age", 22)["E_cs_n"] = "Pass the level first"; }, CheckLanguage,
         "Langu_cs_age row 22 \"E_cs_n\""},
        {"used text left empty", [](Content& c) { Row(c, "Langu_cs_age", 219)["C_cs_n"] = ""; },
         CheckLanguage, "Langu_cs_age row 219 \"C_cs_n\": empty text"},
        {"not-enough line left empty", [](Content& c) { Row(c, "Langu_cs_age", 144)["E_cs_n"] = ""; },
         CheckLanguage, "Langu_cs_age row 144 \"E_cs_n\": empty text"},
        {"gun model not shipped",
         [](Content& c) {
             // The expected text has _MAX at the end, which the check adds to the name stored in
             // the table.
             RowWhere(c, "Gun_cs_Config", "Gun_cs_ID", 4)["GunPrefab_cs_Name"] = "Gun_Nothing";
         },
         CheckShowcases, "no model 'Gun_Nothing_MAX'"},
        {"skin without a showcase model",
         [](Content& c) { Row(c, "Player_cs_Config", 1)["Skin_cs_Value"] = "Player_Hand"; }, CheckShowcases,
         "Player_cs_Config row 1 \"Skin_cs_Value\": no showcase model 'Player_Hand'"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new copy for each case keeps the damage of one case out of the next and out of the
        // shared tables.
        Content broken = Shipped();
        // If the check already failed on whole data, a match below would prove nothing. ASSERT
        // leaves the whole test here, so the cases after this one do not run either.
        ASSERT_TRUE(c.check(broken).empty()) << "the shipped data already breaks this rule";
        c.breakIt(broken);
        const Problems problems = c.check(broken);
        bool named = false;
        // All problems are searched because one break can cause several. Erasing row 5 of
        // LevelEnemy_cs_Config, for example, also puts the later rows under the wrong level.
        for (const std::string& problem : problems)
            named = named || problem.find(c.expected) != std::string::npos;
        // EXPECT lets the remaining cases run. The first problem is printed only when there is
        // one, as front() on an empty list is undefined.
        EXPECT_TRUE(named) << "expected a problem containing: " << c.expected << "\ngot " << problems.size()
                           << " problem(s)" << (problems.empty() ? "" : ", first: " + problems.front());
    }
}

TEST(GameContentChecks, MissingOrMalformedTableFilesAreNamedAndLeaveAnEmptyTable) {
    testing_support::TempDir dir;
    // An empty array is a valid table for the loader, so these files add no problem and the two
    // left out account for the whole count below.
    for (const std::string& name : content_checks::TableNames())
        if (name != "Gun_cs_Config" && name != "Obs_cs_Config") dir.Write(name + ".json", "[]");
    // The text breaks off inside an object, so it cannot be parsed. Gun_cs_Config gets no file at
    // all, which covers the missing case.
    dir.Write("Obs_cs_Config.json", "[{\"I_cs_D\": 1,");
    Problems problems;
    const Content content = Content::Load(dir.Path(), problems);
    // ASSERT is needed because the next lines index the list. They also rely on load order, with
    // Gun_cs_Config before Obs_cs_Config.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("Gun_cs_Config"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("Obs_cs_Config"), std::string::npos) << problems[1];
    EXPECT_TRUE(content.Rows("Obs_cs_Config").empty());
}

}  // namespace
