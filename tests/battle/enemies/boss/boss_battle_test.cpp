// The boss fight of level 10 played by the bot, each run in its own process with the real bundles and its
// own saved game: `--skip-waves` fells the wave enemies as they come, so the helicopter flies in at once.
// The bot breaks it apart and shoots it down, the level passes with the result line and exit code 0, and a
// seed repeats its trace.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

struct BossRun {
    int exitCode = -1;
    std::string output;
    std::string resultLine;
    std::string trace;
    int planned = -1;
};

BossRun RunBossFight(int level, int seed) {
    testing_support::TempDir data;
    // Cut off a fight that never ends, so the test fails instead of hanging (generous for the sanitizer
    // build).
    const std::string command = "timeout 300 \"" + std::string(BULWARK_EXE) +
                                "\" --headless --frames 0 --autoplay --skip-waves --level " +
                                std::to_string(level) + " --seed " + std::to_string(seed) + " --data-dir \"" +
                                data.Path().string() + "\" 2>&1";
    BossRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr) run.output += buffer;
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::smatch m;
    if (std::regex_search(run.output, m, std::regex(R"(battle: level \d+ (win|fail) in [^\n]*)")))
        run.resultLine = m.str(0);
    if (std::regex_search(run.output, m, std::regex(R"(trace: ([0-9a-f]{16}))"))) run.trace = m.str(1);
    if (std::regex_search(run.output, m, std::regex(R"(enemies: level \d+ plans (\d+) enemies)")))
        run.planned = std::stoi(m.str(1));
    return run;
}

std::string Tail(const std::string& text) {
    return text.substr(text.size() > 3000 ? text.size() - 3000 : 0);
}

class BossFight : public ::testing::TestWithParam<int> {};

TEST_P(BossFight, TheBotShootsTheHelicopterDownAndTheLevelPasses) {
    const int seed = GetParam();
    const BossRun run = RunBossFight(10, seed);
    ASSERT_EQ(run.exitCode, 0) << Tail(run.output);
    const std::regex line(R"(battle: level 10 win in (\d+\.\d) s, (\d+) kills, HP (\d+)/(\d+), seed (\d+))");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(run.resultLine, m, line)) << run.resultLine;
    EXPECT_EQ(std::stoi(m.str(2)), run.planned) << "the waves were all counted before the boss";
    EXPECT_GT(std::stoi(m.str(3)), 0);
    EXPECT_EQ(std::stoi(m.str(5)), seed);
    // The boss came, was fought to the end, and its fall passed the level (once).
    const std::size_t inPlace = run.output.find("boss: in place");
    const std::size_t down = run.output.find("boss: shot down");
    ASSERT_NE(inPlace, std::string::npos) << Tail(run.output);
    ASSERT_NE(down, std::string::npos) << Tail(run.output);
    EXPECT_LT(inPlace, down);
    EXPECT_LT(down, run.output.find(run.resultLine));
    EXPECT_EQ(run.output.find("boss: shot down", down + 1), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BossFight, ::testing::Values(7, 1),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

TEST(BossFightTrace, OneSeedRepeatsItsFight) {
    const BossRun first = RunBossFight(10, 7);
    const BossRun second = RunBossFight(10, 7);
    ASSERT_FALSE(first.trace.empty()) << Tail(first.output);
    EXPECT_EQ(first.trace, second.trace);
    EXPECT_EQ(first.resultLine, second.resultLine);
}

}  // namespace
