// The bot on the range, as `bulwark --headless --example range --autoplay` plays it: it downs all three
// dummies within 30 s of game time, and a seeded run's notification trace is the committed one, line for
// line, every time. Set BULWARK_UPDATE_GOLDEN=1 to rewrite the committed trace after a deliberate change.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct RangeRun {
    int exitCode = -1;
    std::string output;
    std::vector<std::string> trace;  // the "range trace:" lines, without the log prefix
};

RangeRun RunRange(const std::string& extra, const std::string& frames = "1800") {
    testing_support::TempDir data;
    const std::string command = std::string("\"") + BULWARK_EXE + "\" --headless --example range --frames " +
                                frames + " --seed 7 --log-level debug " + extra + " --data-dir \"" +
                                data.Path().string() + "\" 2>&1";
    RangeRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr) run.output += buffer;
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(run.output);
    static constexpr std::string_view kMark = "range trace: ";
    for (std::string line; std::getline(lines, line);) {
        const std::size_t at = line.find(kMark);
        if (at != std::string::npos) run.trace.push_back(line.substr(at + kMark.size()));
    }
    return run;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

fs::path GoldenFile() {
    const char* source = std::getenv("BULWARK_SOURCE_DIR");
    return fs::path(source != nullptr ? source : ".") /
           "tests/battle/player/golden/range_autoplay_seed7.trace";
}

TEST(PlayerBotRange, BotDownsAllThreeDummiesWithinThirtySeconds) {
    const RangeRun run = RunRange("--autoplay");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("range: 3 dummies stand in 'Level_Harbor'"), std::string::npos);
    const std::regex kill(R"(range: kill: dummy (\d) at (\d+) m)");
    std::vector<std::string> killed;
    for (auto it = std::sregex_iterator(run.output.begin(), run.output.end(), kill);
         it != std::sregex_iterator(); ++it)
        killed.push_back((*it)[1].str() + "@" + (*it)[2].str());
    // Nearest first: the sniper is taken out for the far one.
    EXPECT_EQ(killed, (std::vector<std::string>{"1@12", "2@20", "3@35"}));
    std::smatch all;
    ASSERT_TRUE(std::regex_search(run.output, all, std::regex(R"(range: all 3 dummies down, ([0-9.]+) s)")))
        << run.output;
    EXPECT_LE(std::stod(all[1].str()), 30.0);
    // The far dummy fell to the sniper: the trace shows the gun change and the scope.
    EXPECT_NE(Joined(run.trace).find("BATTLE_VIEW_Kestrune__CHANGEGUN [true"), std::string::npos);
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    // Each run has a fresh save, so a new player's tutorial overlay is in play: it must not sit above the
    // HUD's pad and buttons.
    EXPECT_EQ(run.output.find("] bot: "), std::string::npos) << run.output;
}

TEST(PlayerBotRange, SeededTraceMatchesTheCommittedOneAndRepeats) {
    const RangeRun first = RunRange("--autoplay");
    const RangeRun second = RunRange("--autoplay");
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_FALSE(first.trace.empty()) << first.output;
    EXPECT_EQ(first.trace, second.trace);
    const std::regex hash(R"(range: trace hash ([0-9a-f]{16}) over (\d+) lines)");
    std::smatch a;
    std::smatch b;
    ASSERT_TRUE(std::regex_search(first.output, a, hash));
    ASSERT_TRUE(std::regex_search(second.output, b, hash));
    EXPECT_EQ(a[1].str(), b[1].str());
    EXPECT_EQ(std::stoul(a[2].str()), first.trace.size());

    const std::string text = Joined(first.trace);
    if (std::getenv("BULWARK_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(GoldenFile(), std::ios::binary) << text;
        GTEST_SKIP() << "rewrote " << GoldenFile();
    }
    std::ifstream in(GoldenFile(), std::ios::binary);
    ASSERT_TRUE(in) << "no committed trace at " << GoldenFile();
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(text, golden.str())
        << "the trace changed; rerun with BULWARK_UPDATE_GOLDEN=1 if that is intended";
}

TEST(PlayerBotRange, WithoutAutoplayTheDummiesWaitForThePlayer) {
    const RangeRun run = RunRange("", "600");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("range: 3 dummies stand in"), std::string::npos);
    EXPECT_EQ(run.output.find("range: kill:"), std::string::npos);
    EXPECT_EQ(run.output.find("BATTLE_VIEW_Kestrune__SHOOTANIM"), std::string::npos);
}

}  // namespace
