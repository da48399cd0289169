/*
 * Turns a content folder into one scrambled bundle per kept file plus a dep.all index.
 * BuildBundles first maps the files to asset paths, then packs them in sorted order while
 * gathering records, and last writes the index from those records and sweeps the output folder.
 * The map must be complete before packing starts, since a file may depend on one that sorts after
 * it. A file that cannot be read or written is logged and the others still build, but the result
 * is then not ok.
 */
#include "tools/bundle_builder/builder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <system_error>

#include <nlohmann/json.hpp>

#include "core/assets/asset_bundle_data_writer.h"
#include "core/assets/bundle_scrambler.h"
#include "core/assets/digest_util.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_format.h"
#include "engine/core/log.h"

namespace tools {
namespace fs = std::filesystem;
namespace {

bool ReadFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Writes only when the bytes differ, so unchanged bundles keep their time stamps.
bool WriteFileIfChanged(const fs::path& path, const std::string& bytes) {
    std::string old;
    if (ReadFile(path, old) && old == bytes) return true;
    // The bytes go to a neighbour file that is then renamed over the target, so a build stopped
    // midway leaves the old bundle whole. The inner block closes the stream, and so empties its
    // buffer, before the rename.
    const fs::path tmp = path.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    return !ec;
}

std::string LowerExtension(const fs::path& file) {
    return game::ToLowerAscii(file.extension().string());
}

}  // namespace

// ui/Menu.prefab becomes Assets.Pro_ca_ject.ui.Menu.prefab, with its case kept. Folder separators
// and points in names end up alike, so a/b.txt and a.b.txt give the same path; BuildBundles
// rejects such a pair.
std::string AssetPathFor(const fs::path& relative) {
    std::string path = "Assets.Pro_ca_ject";
    for (const fs::path& part : relative) path += "." + part.string();
    return path;
}

// The case of the extension does not matter, and an unknown or absent one gives Bytes, so no file
// is refused for its type.
engine::AssetKind KindForFile(const fs::path& file) {
    const std::string ext = LowerExtension(file);
    if (ext == ".prefab") return engine::AssetKind::Template;
    if (ext == ".scene") return engine::AssetKind::Scene;
    if (ext == ".json" || ext == ".txt" || ext == ".csv" || ext == ".xml" || ext == ".html" || ext == ".md")
        return engine::AssetKind::Text;
    if (ext == ".png") return engine::AssetKind::Texture;
    if (ext == ".wav" || ext == ".mp3" || ext == ".ogg") return engine::AssetKind::AudioClip;
    if (ext == ".ttf" || ext == ".otf" || ext == ".ttc") return engine::AssetKind::Font;
    return engine::AssetKind::Bytes;
}

bool IsSkipped(const fs::path& file) {
    const std::string name = file.filename().string();
    if (name.empty() || name[0] == '.') return true;
    // Compares the stem, so README.md and ReadMe.txt are both left out, while readme.old.txt has
    // the stem readme.old and is packed.
    return game::ToLowerAscii(file.stem().string()) == "readme";
}

BuildResult BuildBundles(const BuildOptions& options) {
    BuildResult result;
    std::error_code ec;
    // BuildResult starts with ok false, so the early returns in this method report failure without
    // setting it.
    if (!fs::is_directory(options.contentDir, ec)) {
        engine::Log::Error("bundle_builder: content folder '{}' does not exist", options.contentDir.string());
        return result;
    }
    fs::create_directories(options.outDir, ec);
    // The error code is tested rather than the return value, which is also false when the folder
    // is already there.
    if (ec) {
        engine::Log::Error("bundle_builder: cannot make '{}': {}", options.outDir.string(), ec.message());
        return result;
    }

    // Sorted, so the dep.all a build writes is the same on every machine.
    std::map<std::string, fs::path> files;  // lower-case asset path -> file
    // Holds the same keys as files, with the path in its own case: lookups ignore case, while the
    // bundle's file name and debug name come from the original spelling.
    std::map<std::string, std::string> assetPaths;
    for (auto it = fs::recursive_directory_iterator(options.contentDir, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || IsSkipped(it->path())) continue;
        const fs::path relative = fs::relative(it->path(), options.contentDir, ec);
        const std::string assetPath = AssetPathFor(relative);
        const std::string lower = game::ToLowerAscii(assetPath);
        // Found before anything is packed, so a clash leaves the output folder's bundles as they
        // were.
        if (files.count(lower) != 0) {
            engine::Log::Error("bundle_builder: '{}' and '{}' map to the same asset path",
                               files[lower].string(), it->path().string());
            return result;
        }
        files[lower] = it->path();
        assetPaths[lower] = assetPath;
    }

    std::set<std::string> written;
    bool failed = false;
    for (const auto& [lower, file] : files) {
        const std::string& assetPath = assetPaths[lower];
        std::string data;
        if (!ReadFile(file, data)) {
            engine::Log::Error("bundle_builder: cannot read '{}'", file.string());
            failed = true;
            continue;
        }
        const engine::AssetKind kind = KindForFile(file);
        game::AssetBundleData record;
        record.shortName = lower;
        record.fullName = game::BundleFileName(assetPath);
        record.debugName = assetPath;
        // Taken over the file's own bytes, before wrapping and scrambling, so a new key does not
        // change it.
        record.hash = game::DigestUtil::Hash(data);
        record.compositeType = game::AssetBundleExportType::Root;

        engine::BundleContents contents;
        if (kind == engine::AssetKind::Template || kind == engine::AssetKind::Scene) {
            // With exceptions turned off, broken JSON comes back as a discarded value and is
            // handled below as a warning.
            const nlohmann::json root = nlohmann::json::parse(data, nullptr, false);
            if (root.is_discarded() || !root.is_object()) {
                // Still packed: the game logs and skips it, and the other content keeps building.
                engine::Log::Warn("bundle_builder: '{}' is not a JSON object", file.string());
                ++result.warnings;
            } else if (auto deps = root.find("dependencies"); deps != root.end() && deps->is_array()) {
                for (const auto& dep : *deps) {
                    // A dependency is written as a full asset path, such as
                    // Assets.Pro_ca_ject.ui.Menu.prefab, in either case. The string test must come
                    // first, because get would throw on a number. A bad entry is dropped and the
                    // bundle is still packed with the others.
                    if (!dep.is_string() || files.count(game::ToLowerAscii(dep.get<std::string>())) == 0) {
                        engine::Log::Warn("bundle_builder: '{}' depends on '{}', which is not in content/",
                                          file.string(), dep.dump());
                        ++result.warnings;
                        continue;
                    }
                    record.dependencies.push_back(game::BundleFileName(dep.get<std::string>()));
                }
            }
        }
        const std::string stem = file.stem().string();
        if (kind == engine::AssetKind::Scene) {
            // Scene path in the slash form an engine gives scenes; its name is the file's stem.
            std::string scenePath = "Assets/Pro_ca_ject";
            for (const fs::path& part : fs::relative(file, options.contentDir, ec))
                scenePath += "/" + part.string();
            contents.entries.push_back({kind, scenePath, data});
            contents.scenePaths.push_back(scenePath);
        } else {
            // Outside scenes the entry carries only the stem: ui/Menu.prefab is stored as Menu.
            contents.entries.push_back({kind, stem, data});
        }
        std::string bytes = engine::WriteBundle(contents);
        // Works in place on the finished bundle, so the comparison on disk is between scrambled
        // bytes.
        game::BundleScrambler::Scramble({reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()},
                                        options.key);
        if (!WriteFileIfChanged(options.outDir / record.fullName, bytes)) {
            engine::Log::Error("bundle_builder: cannot write '{}'",
                               (options.outDir / record.fullName).string());
            failed = true;
            continue;
        }
        // Reached for unchanged bundles too. Names that never get here are missing from dep.all
        // and count as stale in the sweep below.
        written.insert(record.fullName);
        result.records.push_back(std::move(record));
        ++result.bundles;
    }

    const std::string dep = options.format == DepFormat::Binary ? game::WriteDependencyBinary(result.records)
                                                                : game::WriteDependencyText(result.records);
    if (!WriteFileIfChanged(options.outDir / "dep.all", dep)) {
        engine::Log::Error("bundle_builder: cannot write dep.all");
        failed = true;
    }
    for (auto it = fs::directory_iterator(options.outDir, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const fs::path p = it->path();
        // Files without the bundle extension are left alone, whatever put them there.
        if (p.extension() == game::kBundleExtension && written.count(p.filename().string()) == 0) {
            fs::remove(p, ec);
            ++result.removedStale;
        }
    }
    // Warnings do not count as failure; only a failed read or write does.
    result.ok = !failed;
    return result;
}

}  // namespace tools
