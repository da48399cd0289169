// The headless picture of the battle visuals example against the windowed one of the same seed and frame:
// the same size and, pixel for pixel, nearly the same picture (models posed, overlays in place), so a
// headless run shows what a player would have seen. Needs a display for the windowed run.
//   battle_fx_headless_match_check WORK_DIR PROGRAM
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/screenshot_check.h"

namespace {

testing_support::CheckList Check;

// Runs the program with its output in log (without a display when display is false): its exit code, or -1.
int Run(std::vector<std::string> args, const std::string& log, bool display) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view entry(*e);
        if (!display && (entry.starts_with("DISPLAY=") || entry.starts_with("WAYLAND_DISPLAY="))) continue;
        env.push_back(*e);
    }
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> Args(const std::string& program, const std::filesystem::path& work,
                              const char* name) {
    const std::filesystem::path data = work / (std::string(name) + "_data");
    std::filesystem::remove_all(data);
    const std::filesystem::path png = work / (std::string(name) + ".png");
    std::filesystem::remove(png);
    return {program, "--example",     "battle-fx",  "--frames",    "240",          "--seed",
            "7",     "--without-sdk", "--data-dir", data.string(), "--screenshot", png.string()};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WORK_DIR PROGRAM\n", argv[0]);
        return 2;
    }
    const std::filesystem::path work = argv[1];
    const std::string program = argv[2];
    if (std::getenv("DISPLAY") == nullptr) {
        std::printf("FAIL a display is needed for the windowed picture (run under xvfb-run)\n");
        return 1;
    }
    Check(testing_support::RunProgram(Args(program, work, "match_windowed")) == 0,
          "the windowed run exits 0");
    std::vector<std::string> headless = Args(program, work, "match_headless");
    headless.insert(headless.begin() + 1, "--headless");
    Check(Run(headless, (work / "match_headless.log").string(), false) == 0,
          "the headless run with no display exits 0");

    const std::optional<engine::Image> windowed =
        testing_support::ReadPng((work / "match_windowed.png").string());
    const std::optional<engine::Image> offscreen =
        testing_support::ReadPng((work / "match_headless.png").string());
    Check(windowed.has_value() && offscreen.has_value(), "both pictures were written");
    if (!windowed || !offscreen) return 1;
    Check(windowed->width == offscreen->width && windowed->height == offscreen->height,
          "both pictures have one size (" + std::to_string(offscreen->width) + "x" +
              std::to_string(offscreen->height) + ")");
    if (Check.Failures() > 0) return 1;
    Check(testing_support::SampledColours(*offscreen) > 40, "the headless picture is not blank");

    // Drivers may round a little differently; a model left unposed or an overlay missing moves thousands.
    std::size_t differing = 0;
    for (std::size_t i = 0; i + 3 < windowed->rgba.size(); i += 4) {
        int most = 0;
        for (std::size_t c = 0; c < 3; ++c)
            most = std::max(most, std::abs(int(windowed->rgba[i + c]) - int(offscreen->rgba[i + c])));
        differing += most > 24 ? 1 : 0;
    }
    const double share = static_cast<double>(differing) / static_cast<double>(windowed->rgba.size() / 4);
    char line[120];
    std::snprintf(line, sizeof(line), "the pictures match (%.2f %% of the pixels differ, at most 1 %%)",
                  100.0 * share);
    Check(share <= 0.01, line);

    std::printf("%d failure(s)\n", Check.Failures());
    return Check.Failures() == 0 ? 0 : 1;
}
