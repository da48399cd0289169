// app/app_options.h: the command line of the bulwark executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct AppOptions {
    bool headless = false;
    std::int64_t frames = 0;  // 0: until quit
    double fixedDt = 1.0 / 60.0;
    std::uint64_t seed = 1;
    std::string dataDir;      // saves; empty: the platform's user data folder
    std::string bundlesDir;   // empty: AssetBundles beside the executable
    std::string screenshot;   // PNG written after the last frame
    int width = 540;
    int height = 960;
    std::string logLevel = "info";
    std::string example;      // an engine example scene instead of the game ("check")
};

// Parses argv; returns the exit code to stop with (0 for --help) when the program should not run.
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& out);

}  // namespace app
