// tests/support/screenshot_check.h: what the screenshot check programs share: a printed list of checks, a
// program run to write the picture, the PNG read back, and colour samples of its regions.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/image.h"

extern char** environ;

namespace testing_support {

// Prints each check as "ok" or "FAIL" and counts the failures.
class CheckList {
public:
    void operator()(bool ok, const std::string& what) {
        std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
        if (!ok) ++failures_;
    }
    [[nodiscard]] int Failures() const { return failures_; }

private:
    int failures_ = 0;
};

// Runs a program (args[0] is its path) and waits for it: its exit code, or -1 when it cannot start or dies.
inline int RunProgram(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// RunProgram with the program's standard output and error written to the file `log`.
inline int RunProgramLogged(std::vector<std::string> args, const std::string& log) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::optional<engine::Image> ReadPng(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    return engine::DecodePng(bytes);
}

// Distinct colours among every 7th pixel: a blank or single-colour picture has only a few.
inline std::size_t SampledColours(const engine::Image& image) {
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4 * 7)
        colours.insert(image.rgba[i] | (image.rgba[i + 1] << 8) | (image.rgba[i + 2] << 16));
    return colours.size();
}

// The start of a check program called as `CHECK OUT.png LOG PROGRAM ARGS...`: removes an old OUT.png (it must
// not pass for a new one), empties a --data-dir among ARGS (every run starts from fresh saves), runs PROGRAM
// with its output in LOG, and checks that it exits 0 and wrote a picture that is not blank. The picture,
// or nothing when there is none to check.
inline std::optional<engine::Image> RunForScreenshot(int argc, char** argv, CheckList& check) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUT.png LOG PROGRAM ARGS...\n", argv[0]);
        return std::nullopt;
    }
    const std::string png = argv[1];
    std::remove(png.c_str());
    const std::vector<std::string> args(argv + 3, argv + argc);
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "--data-dir") std::filesystem::remove_all(args[i + 1]);
    }
    const int code = RunProgramLogged(args, argv[2]);
    check(code == 0, "the program exits 0 (got " + std::to_string(code) + ")");
    std::optional<engine::Image> decoded = ReadPng(png);
    check(decoded.has_value(), "a PNG was written to " + png);
    if (!decoded) return std::nullopt;
    const std::size_t colours = SampledColours(*decoded);
    check(colours > 40, "the image is not blank (" + std::to_string(colours) + " sampled colours)");
    return decoded;
}

// Pixels from lo to hi (both included, image pixels with a top-left origin) whose colour passes the test.
inline int CountPixels(const engine::Image& image, glm::ivec2 lo, glm::ivec2 hi,
                       const std::function<bool(glm::ivec3)>& test) {
    int n = 0;
    for (int y = std::max(lo.y, 0); y <= std::min(hi.y, image.height - 1); ++y) {
        for (int x = std::max(lo.x, 0); x <= std::min(hi.x, image.width - 1); ++x) {
            const glm::u8vec4 p = image.At(x, y);
            n += test(glm::ivec3(p.r, p.g, p.b)) ? 1 : 0;
        }
    }
    return n;
}

// Mean colour of the square patch of `half` pixels around a point in image pixels (top-left origin).
inline glm::vec3 MeanColour(const engine::Image& image, glm::ivec2 c, int half) {
    glm::vec3 sum(0.0f);
    int n = 0;
    for (int y = c.y - half; y <= c.y + half; ++y) {
        for (int x = c.x - half; x <= c.x + half; ++x) {
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            sum += glm::vec3(image.At(x, y));
            ++n;
        }
    }
    return n > 0 ? sum / static_cast<float>(n) : glm::vec3(0.0f);
}

// A comma-separated list of frame counts ("500,540,580") as its entries.
inline std::vector<std::string> SplitFrameCounts(const std::string& list) {
    std::vector<std::string> counts;
    for (std::size_t at = 0; at <= list.size();) {
        const std::size_t comma = std::min(list.find(',', at), list.size());
        counts.push_back(list.substr(at, comma - at));
        at = comma + 1;
    }
    return counts;
}

// The program's arguments for one try: "{frames}" becomes that count, and the --data-dir folder is emptied
// so every try starts from a new saved game.
inline std::vector<std::string> ArgsForFrames(std::vector<std::string> args, const std::string& frames) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "{frames}") args[i] = frames;
        if (args[i] == "--data-dir" && i + 1 < args.size()) std::filesystem::remove_all(args[i + 1]);
    }
    return args;
}

}  // namespace testing_support
