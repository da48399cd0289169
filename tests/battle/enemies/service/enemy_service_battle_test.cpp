// Whole battles through the executable, each in its own process:
// `bulwark --headless --frames 0 --level N --autoplay --seed S` plays the level with the bot against the
// real enemies, ends in a win with the result line (its kills are the planned wave count) and exits 0. The
// battle trace repeats for one seed and differs for another. A campaign plays the levels in order on one
// saved game, as a player does, and wins each of them the same way twice.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

struct BattleRun {
    int exitCode = -1;
    std::string output;
    std::string resultLine;
    std::string trace;
    int planned = -1;
    int savedTutorialStep = -1;  // "noobGui" in the saved preferences after the run; -1: not saved
};

// One battle on the saved game in the folder.
BattleRun RunBattleOn(const std::filesystem::path& dataDir, int level, int seed) {
    // A battle that never ends is cut off, so the test fails instead of hanging (generous: the sanitizer
    // build under a full parallel run plays a long lost battle several times slower).
    const std::string command = "timeout 480 \"" + std::string(BULWARK_EXE) +
                                "\" --headless --frames 0 --autoplay --level " + std::to_string(level) +
                                " --seed " + std::to_string(seed) + " --data-dir \"" + dataDir.string() +
                                "\" 2>&1";
    BattleRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr) run.output += buffer;
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream prefs(dataDir / "prefs.json");
    const std::string saved((std::istreambuf_iterator<char>(prefs)), std::istreambuf_iterator<char>());
    std::smatch step;
    if (std::regex_search(saved, step, std::regex(R"re("noobGui"\s*:\s*\{\s*"int"\s*:\s*(\d+))re")))
        run.savedTutorialStep = std::stoi(step.str(1));
    std::smatch m;
    if (std::regex_search(run.output, m, std::regex(R"(battle: level \d+ (win|fail) in [^\n]*)")))
        run.resultLine = m.str(0);
    if (std::regex_search(run.output, m, std::regex(R"(trace: ([0-9a-f]{16}))"))) run.trace = m.str(1);
    if (std::regex_search(run.output, m, std::regex(R"(enemies: level \d+ plans (\d+) enemies)")))
        run.planned = std::stoi(m.str(1));
    return run;
}

// One battle on a fresh saved game.
BattleRun RunBattle(int level, int seed) {
    const testing_support::TempDir data;
    return RunBattleOn(data.Path(), level, seed);
}

const std::regex& ResultLine() {
    static const std::regex line(
        R"(battle: level (\d+) (win|fail) in (\d+\.\d) s, (\d+) kills, HP (\d+)/(\d+), seed (\d+))");
    return line;
}

std::string Tail(const std::string& output) {
    return output.substr(output.size() > 3000 ? output.size() - 3000 : 0);
}

struct BattleCase {
    int level;
    int seed;
};

class WholeBattle : public ::testing::TestWithParam<BattleCase> {};

// Every battle ends with one result line and exit code 0: the bot wins the level, from a fresh saved game,
// killing every planned enemy. Among them level 3 with seed 1, the run the ads' checks make, and the levels
// whose shield carriers only show their heads over the shield.
TEST_P(WholeBattle, EndsWithTheResultLineAndTheExitCodeOfItsOutcome) {
    const BattleCase c = GetParam();
    const BattleRun run = RunBattle(c.level, c.seed);
    ASSERT_GT(run.planned, 0);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(run.resultLine, m, ResultLine())) << run.resultLine;
    EXPECT_EQ(m.str(2), "win") << run.resultLine;
    EXPECT_EQ(run.exitCode, 0) << Tail(run.output);
    EXPECT_EQ(std::stoi(m.str(1)), c.level);
    EXPECT_EQ(std::stoi(m.str(4)), run.planned) << "every planned enemy is killed";
    EXPECT_LE(std::stoi(m.str(5)), std::stoi(m.str(6)));
    EXPECT_GT(std::stoi(m.str(6)), 0);
    EXPECT_EQ(std::stoi(m.str(7)), c.seed);
    // Said once.
    EXPECT_EQ(run.output.find("battle: level", run.output.find(run.resultLine) + 1), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Levels, WholeBattle,
                         ::testing::Values(BattleCase{1, 3}, BattleCase{2, 3}, BattleCase{3, 3},
                                           BattleCase{3, 1}, BattleCase{5, 7}, BattleCase{8, 7}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level) + "Seed" +
                                    std::to_string(info.param.seed);
                         });

// Levels 1 to 9 in order on one saved game: the tutorial battle, the levels it unlocks, then the ones with
// the second weapon (the tutorial ends once level 3 is won). The bot wins each with every planned kill, and
// a second campaign on a fresh save repeats every result line and battle trace.
TEST(WholeCampaign, OneSaveWinsLevelsOneToNineInOrderAndASecondCampaignRepeatsIt) {
    constexpr int kLastLevel = 9;
    constexpr int kSeed = 7;
    const testing_support::TempDir first;
    const testing_support::TempDir second;
    for (int level = 1; level <= kLastLevel; ++level) {
        SCOPED_TRACE(level);
        const BattleRun run = RunBattleOn(first.Path(), level, kSeed);
        std::smatch m;
        ASSERT_TRUE(std::regex_match(run.resultLine, m, ResultLine())) << Tail(run.output);
        ASSERT_EQ(m.str(2), "win") << run.resultLine;
        EXPECT_EQ(run.exitCode, 0) << Tail(run.output);
        EXPECT_EQ(std::stoi(m.str(1)), level);
        EXPECT_EQ(std::stoi(m.str(4)), run.planned) << run.resultLine;
        ASSERT_FALSE(run.trace.empty());
        const BattleRun again = RunBattleOn(second.Path(), level, kSeed);
        EXPECT_EQ(again.resultLine, run.resultLine);
        EXPECT_EQ(again.trace, run.trace);
    }
}

// A fresh saved game: level 1 is the tutorial battle (three practice enemies in two rounds); its win
// leaves the tutorial at the talent lesson.
TEST(WholeTutorialBattle, FreshGameWinsTheTutorialBattleAndSavesStepThree) {
    const BattleRun run = RunBattle(1, 3);
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 3000 ? run.output.size() - 3000 : 0);
    EXPECT_EQ(run.planned, 3);
    EXPECT_NE(run.resultLine.find("win"), std::string::npos) << run.resultLine;
    EXPECT_NE(run.resultLine.find(", 3 kills,"), std::string::npos) << run.resultLine;
    EXPECT_EQ(run.savedTutorialStep, 3);
}

// Enemy shots land on the exposed player: level 9, its longest battle before the boss, is won with this
// seed but not unhurt.
TEST(WholeBattleDamage, EnemyShotsLowerThePlayersHp) {
    const BattleRun run = RunBattle(9, 1);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(run.resultLine, m, ResultLine())) << run.resultLine;
    EXPECT_LT(std::stoi(m.str(5)), std::stoi(m.str(6))) << run.resultLine;
}

// Level 2: the tutorial battle of level 1 places its enemies at fixed points, whatever the seed.
TEST(WholeBattleTrace, OneSeedRepeatsItsTraceAndAnotherSeedChangesIt) {
    const BattleRun first = RunBattle(2, 3);
    const BattleRun second = RunBattle(2, 3);
    const BattleRun other = RunBattle(2, 1);
    ASSERT_FALSE(first.trace.empty());
    EXPECT_EQ(first.trace, second.trace);
    EXPECT_EQ(first.resultLine, second.resultLine);
    ASSERT_FALSE(other.trace.empty());
    EXPECT_NE(first.trace, other.trace);
}

}  // namespace
