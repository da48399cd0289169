#include "app/app_options.h"

#include <CLI/CLI.hpp>

namespace app {

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& out) {
    CLI::App cli{"Bulwark: a cover shooter. Crouch behind cover, drag to aim, shoot the waves."};
    cli.add_flag("--headless", out.headless, "Run without a window or audio, with a fixed time step");
    cli.add_option("--frames", out.frames, "Stop after N frames (0: run until quit)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--fixed-dt", out.fixedDt, "Seconds per headless frame")->check(CLI::Range(1e-4, 1.0));
    cli.add_option("--seed", out.seed, "Seed of the random source");
    cli.add_option("--data-dir", out.dataDir, "Folder for saved data (default: the user's data folder)");
    cli.add_option("--bundles", out.bundlesDir,
                   "Asset bundle folder (default: AssetBundles beside the program)");
    cli.add_option("--screenshot", out.screenshot, "Write a PNG of the last frame to this file");
    cli.add_option("--width", out.width, "Window width in pixels")->check(CLI::Range(64, 8192));
    cli.add_option("--height", out.height, "Window height in pixels")->check(CLI::Range(64, 8192));
    cli.add_option("--log-level", out.logLevel, "debug, info, warn, error or off")
        ->check(CLI::IsMember({"debug", "info", "warn", "warning", "error", "off"}));
    cli.add_option("--lang", out.lang, "Language of the texts (en, zh); default: the system language");
    cli.add_option("--remote-config-url", out.remoteConfigUrl,
                   "Endpoint of the remote configuration (default: none, the built-in values are used)");
    cli.add_option("--settings", out.settingsFile,
                   "JSON settings file (remote_config_url, country_code, ...)");
    cli.add_option("--country", out.country,
                   "Country code for per-country remote values (default: the locale's)");
    cli.add_flag("--without-sdk", out.withoutSdk,
                 "Run without the ad SDK: every ad completes at once, nothing is shown");
    cli.add_option("--example", out.example, "Show an engine example scene instead of the game")
        ->check(CLI::IsMember({"check"}));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    return std::nullopt;
}

}  // namespace app
