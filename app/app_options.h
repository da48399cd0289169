// app/app_options.h: the command line of the bulwark executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

inline constexpr std::int64_t kMaxFrames = 1'000'000'000;  // --frames takes 0 (until quit) up to this

struct AppOptions {
    bool headless = false;
    std::int64_t frames = 0;  // 0: until quit
    double fixedDt = 1.0 / 60.0;
    bool fixedStep = false;  // windowed too: every frame advances fixedDt (pictures of a chosen moment)
    std::uint64_t seed = 1;
    std::string dataDir;     // saves; empty: the platform's user data folder
    std::string bundlesDir;  // empty: AssetBundles beside the executable
    std::string screenshot;  // PNG written after the last frame
    int width = 540;
    int height = 960;
    std::string logLevel = "info";
    std::string
        example;  // "check": the engine's check scene; "battle-fx", "range", "enemies": battle examples
    bool autoplay = false;        // the built-in bot plays the battle
    bool autoplayIdle = false;    // --autoplay=idle: one opening burst, then no fire; gives up at revive
    std::string lang;             // "en" or "zh" (any locale name); empty: the system language
    std::string remoteConfigUrl;  // endpoint in front of "VersionControl/<version>.json"; empty: no download
    std::string settingsFile;     // optional JSON settings (remote_config_url, country_code, ...)
    std::string country;          // country code stand-in for the native bridge; empty: the locale's region
    int level = 0;                // open this level's scene after the first load (0: none)
    int battles = 1;              // --autoplay from the menu: battles to play
    bool showMarkers = false;     // draw the level's markers as coloured posts
    bool previewCamera = false;   // with --level: keep filming from the preview camera
    bool testMode = false;        // the developer panel's button on the main menu
    bool withoutSdk = false;      // no ad SDK: every ad completes at once (the ad facade's test mode)
    std::string panel;            // a panel's view name to open on the main screen after loading; empty: none
    bool frameStats = false;      // log each battle's frame costs, speed and peak memory at its result
    bool skipWaves = false;  // with --level: the wave enemies fall as they come (a boss level's boss at once)
};

// Parses argv; returns the exit code to stop with (0 for --help) when the program should not run.
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& out);

}  // namespace app
