// bundle_builder: packs content/ into the bundle folder the game reads.
#include <cstdlib>
#include <fstream>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/core/log.h"
#include "tools/bundle_builder/builder.h"

// Returns 0 after a good build, 1 when the build fails and 2 for a bad key. CLI11_PARSE leaves
// main by itself on --help or wrong options.
int main(int argc, char** argv) {
    CLI::App app{"Packs content/ into asset bundles and dep.all"};
    std::string content, out, format = "text", key = std::to_string(BULWARK_BUNDLE_KEY), stamp;
    app.add_option("--content", content, "content folder")->required();
    app.add_option("--out", out, "bundle folder to write (bundles + dep.all)")->required();
    app.add_option("--format", format, "dep.all form: text (ABDT) or binary (ABDB)")
        ->check(CLI::IsMember({"text", "binary"}));
    app.add_option("--key", key, "XOR key byte, decimal or 0x hex (the game's BULWARK_BUNDLE_KEY)");
    app.add_option("--stamp", stamp, "file touched after a successful build (for the build system)");
    CLI11_PARSE(app, argc, argv);

    char* end = nullptr;
    const long keyValue = std::strtol(key.c_str(), &end, 0);
    // Base 0 lets strtol read 26 and 0x1A as the same number. The tests then reject text with no
    // digits at the start, trailing characters as in 12x, and values outside one byte such as -1
    // or 256.
    if (end == key.c_str() || *end != '\0' || keyValue < 0 || keyValue > 255) {
        engine::Log::Error("bundle_builder: --key '{}' is not one byte", key);
        return 2;
    }
    // The option check has already limited format to two words, so whatever is not binary is text.
    tools::BuildOptions options{
        .contentDir = content,
        .outDir = out,
        .format = format == "binary" ? tools::DepFormat::Binary : tools::DepFormat::Text,
        .key = static_cast<std::uint8_t>(keyValue)};
    const tools::BuildResult result = tools::BuildBundles(options);
    if (!result.ok) return 1;
    engine::Log::Info("bundle_builder: {} bundles in {} ({} warnings, {} stale removed)", result.bundles, out,
                      result.warnings, result.removedStale);
    // Comes last and only after success, so a failed build leaves the stamp's time as it was.
    if (!stamp.empty()) std::ofstream(stamp, std::ios::trunc) << result.bundles << "\n";
    return 0;
}
