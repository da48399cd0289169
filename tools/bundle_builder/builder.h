// tools/bundle_builder/builder.h: content/ -> bundle folder (bundles + dep.all), as the build runs it.
// Mapping: content/<dir>/<file> -> "Assets.Pro_ca_ject.<dir with '/' as '.'>.<file>" (see content/README.md).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/assets/asset_bundle_data.h"
#include "engine/assets/asset.h"

namespace tools {

enum class DepFormat { Text, Binary };

struct BuildOptions {
    std::filesystem::path contentDir;
    std::filesystem::path outDir;
    DepFormat format = DepFormat::Text;
    std::uint8_t key = static_cast<std::uint8_t>(BULWARK_BUNDLE_KEY);
};

struct BuildResult {
    int bundles = 0;
    int warnings = 0;
    int removedStale = 0;
    bool ok = false;
    std::vector<game::AssetBundleData> records;
};

// "Assets.Pro_ca_ject." + the relative path with its separators as points.
[[nodiscard]] std::string AssetPathFor(const std::filesystem::path& relative);
// The entry kind of a content file, from its extension.
[[nodiscard]] engine::AssetKind KindForFile(const std::filesystem::path& file);
// True for files the builder leaves out (README files, hidden files).
[[nodiscard]] bool IsSkipped(const std::filesystem::path& file);
// Builds every bundle and dep.all; bundles of content that no longer exists are removed.
[[nodiscard]] BuildResult BuildBundles(const BuildOptions& options);

}  // namespace tools
