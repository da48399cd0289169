/*
 * Turns the command line into an AppOptions with CLI11. Options are bound to fields of the
 * caller's struct, so a field whose option is not given keeps the default from its initialiser.
 * Validators run inside the parse and reject bad text; what depends on several options, or on
 * whether one was given at all, is settled after it. The result is empty when the program should
 * go on, and otherwise holds the exit code to stop with.
 */
#include "app/app_options.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/net/http_client.h"

namespace app {
namespace {

// Range checks that also refuse NaN and infinities (CLI::Range lets NaN through: every comparison with it
// is false), with a short message.
CLI::Validator FiniteRange(double low, double high) {
    // The bounds are captured by value because the validator is kept by the option and runs after
    // this function has returned. CLI11 reads an empty returned string as a pass and other text as
    // the error message; the second argument is the description for the help text.
    return CLI::Validator(
        [low, high](std::string& text) -> std::string {
            double value = 0.0;
            // The conversion comes first, so value is compared only once it holds a parsed number.
            // Both ends are allowed: with 1e-4 to 1.0, "1" passes and "0" fails.
            if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value) || value < low ||
                value > high)
                return fmt::format("takes a number from {} to {}", low, high);
            return {};
        },
        fmt::format("{}..{}", low, high));
}

}  // namespace

// CLI11 keeps references to the bound fields, so out is written while parsing, and it may already
// be changed when an exit code comes back. Use its values only when the result is empty.
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& out) {
    CLI::App cli{"Bulwark: a cover shooter. Crouch behind cover, drag to aim, shoot the waves."};
    cli.add_flag("--headless", out.headless, "Run without a window or audio, with a fixed time step");
    // This has to be transform and not check: check discards changes to the text, and the
    // rewritten digits must reach the conversion to the 64-bit field.
    cli.add_option("--frames", out.frames, "Stop after N frames (0: run until quit)")
        ->transform(CLI::Validator(
            [](std::string& text) -> std::string {
                // Checked on the text, so a count past the 64-bit range gets the same short message. A whole
                // number in exponent form ("1e6") is taken too, and rewritten in digits for the conversion.
                std::int64_t value = -1;
                double real = -1.0;
                // "1e6" fails as an integer, is read as 1000000.0, equals its own floor and
                // becomes "1000000". "1.5" fails the floor test, and a digit string too long for
                // 64 bits ends up here too and fails the upper bound.
                if (!CLI::detail::lexical_cast(text, value)) {
                    if (!CLI::detail::lexical_cast(text, real) || !std::isfinite(real) ||
                        real != std::floor(real) || real < 0.0 || real > static_cast<double>(kMaxFrames))
                        return fmt::format("takes 0 or a count up to {}", kMaxFrames);
                    // The range test above must come before this cast, since converting a double
                    // that does not fit the integer type is undefined.
                    value = static_cast<std::int64_t>(real);
                    text = std::to_string(value);
                }
                // Catches plain integers, which skip the block above: "-5" and "1000000001" both
                // parse and are refused here.
                if (value < 0 || value > kMaxFrames)
                    return fmt::format("takes 0 or a count up to {}", kMaxFrames);
                return {};
            },
            "0.." + std::to_string(kMaxFrames)));
    cli.add_option("--fixed-dt", out.fixedDt, "Seconds per headless frame")->check(FiniteRange(1e-4, 1.0));
    // Not the only source of this field: a screenshot together with a frame count also turns it on
    // after the parse.
    cli.add_flag("--fixed-step", out.fixedStep,
                 "Windowed too: every frame advances --fixed-dt of game time, so frame N is one moment");
    cli.add_option("--seed", out.seed, "Seed of the random source");
    cli.add_flag("--frame-stats", out.frameStats,
                 "Log each battle's frame logic cost (mean, p99, longest), its speed against real time and "
                 "the peak memory at its result (for benchmarks)");
    cli.add_option("--data-dir", out.dataDir, "Folder for saved data (default: the user's data folder)");
    cli.add_option("--bundles", out.bundlesDir,
                   "Asset bundle folder (default: AssetBundles beside the program)");
    cli.add_option("--screenshot", out.screenshot,
                   "Write a PNG of the last frame to this file (with --frames N, frames advance --fixed-dt "
                   "each; headless, it is drawn offscreen)");
    cli.add_option("--width", out.width, "Window width in pixels")->check(CLI::Range(64, 8192));
    cli.add_option("--height", out.height, "Window height in pixels")->check(CLI::Range(64, 8192));
    cli.add_option("--log-level", out.logLevel, "debug, info, warn, error or off")
        ->check(CLI::IsMember({"debug", "info", "warn", "warning", "error", "off"}));
    cli.add_option("--lang", out.lang, "Language of the texts (en, zh); default: the system language");
    cli.add_option("--remote-config-url", out.remoteConfigUrl,
                   "Endpoint of the remote configuration (default: none, the built-in values are used)")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                // Empty text passes because an empty field means no download; other text has to
                // satisfy IsHttpUrl.
                return text.empty() || engine::IsHttpUrl(text)
                           ? std::string()
                           : std::string("needs an http:// or https:// address");
            },
            "URL"));
    cli.add_option("--settings", out.settingsFile,
                   "JSON settings file (remote_config_url, country_code, ...)");
    cli.add_option("--country", out.country,
                   "Country code for per-country remote values (default: the locale's)");
    cli.add_option("--battles", out.battles,
                   "With --autoplay and no --level: battles the bot plays from the main menu (default 1); "
                   "with --frames 0 the run ends after the last return to the menu")
        ->check(CLI::Range(1, 100000));
    // The range starts at 1, so a level of 0 can only mean that the option was not given.
    cli.add_option("--level", out.level,
                   "After the first load, open level N's scene from the player's spawn (debug)")
        ->check(CLI::Range(1, 9999));
    cli.add_flag("--show-markers", out.showMarkers,
                 "With --level: draw the level's markers as coloured posts (player cyan, enemies orange, "
                 "upper level yellow, boss magenta)");
    cli.add_flag("--preview-camera", out.previewCamera,
                 "With --level: keep the fixed preview camera behind the spawn instead of the battle camera");
    cli.add_flag(
        "--skip-waves", out.skipWaves,
        "With --level: every wave enemy falls as it comes, so a boss level goes straight to its boss "
        "(debug)");
    cli.add_flag("--test-mode", out.testMode, "Test mode: the main menu shows the developer panel's button");
    cli.add_flag("--without-sdk", out.withoutSdk,
                 "Run without the ad SDK: every ad completes at once, nothing is shown");
    // The name is not checked during the parse, so an unknown one still gets through this
    // function.
    cli.add_option("--panel", out.panel,
                   "Open one panel by its view name (WeaponShopView, AttributeUpgradeView, ...) on the main "
                   "screen after loading; an unknown name lists the valid ones");
    cli.add_option(
           "--example", out.example,
           "check: the engine's check scene; battle-fx: every battle visual at once; range: the harbour "
           "with three dummies to shoot; enemies: the eight enemy models side by side")
        ->check(CLI::IsMember({"check", "battle-fx", "range", "enemies"}));
    // A bare --autoplay stores "play", the default in braces, and --autoplay=idle stores "idle".
    // The value needs the equals sign, since a flag does not take the next argument. The string
    // must outlive the parse, which writes to it.
    std::string autoplayMode;
    cli.add_flag("--autoplay{play}", autoplayMode,
                 "The built-in bot plays the battle (with --example range: the dummies); "
                 "--autoplay=idle fires one opening burst, then stands in the open and gives up")
        ->check(CLI::IsMember({"play", "idle"}));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help arrives here as an exception too. exit prints the help or the error and returns
        // the matching code, 0 for help.
        return cli.exit(e);
    }
    // Without the flag the string stays empty and both fields become false; they are never both
    // true.
    out.autoplay = autoplayMode == "play";
    out.autoplayIdle = autoplayMode == "idle";
    // A picture of frame N must show one moment whatever the machine's load: under a busy test run real
    // frame times would move the bot, the enemies and the camera to another place.
    if (!out.screenshot.empty() && out.frames > 0) out.fixedStep = true;
    // An empty folder would quietly mean the user's real data folder.
    if (cli.count("--data-dir") > 0 && out.dataDir.empty()) {
        // The count separates an empty folder that was typed from an option left out, which is
        // valid and also leaves the field empty.
        std::fprintf(stderr, "--data-dir needs a folder\n");
        return 2;
    }
    return std::nullopt;
}

}  // namespace app
