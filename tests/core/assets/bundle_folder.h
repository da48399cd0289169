// tests/core/assets/bundle_folder.h: a bundle folder written into a temp dir, and a manager on a stepped
// clock.
#pragma once

#include <string>
#include <vector>

#include "core/assets/asset_bundle_data_writer.h"
#include "core/assets/asset_bundle_manager.h"
#include "core/assets/bundle_scrambler.h"
#include "core/assets/digest_util.h"
#include "engine/assets/bundle_format.h"
#include "tests/support/temp_dir.h"

namespace game::testing {

class BundleFolder {
public:
    // A bundle file holding one entry, listed in dep.all with its dependencies (asset paths).
    void Add(const std::string& path, engine::AssetKind kind, const std::string& data,
             const std::vector<std::string>& deps = {}) {
        engine::BundleContents contents;
        contents.entries.push_back({kind, "Main", data});
        std::string bytes = engine::WriteBundle(contents);
        AddRaw(path, bytes, deps);
    }
    void AddText(const std::string& path, const std::string& text,
                 const std::vector<std::string>& deps = {}) {
        Add(path, engine::AssetKind::Text, text, deps);
    }
    // Raw bytes as the file's content (scrambled like a real bundle).
    void AddRaw(const std::string& path, std::string bytes, const std::vector<std::string>& deps = {}) {
        BundleScrambler::Scramble({reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()});
        dir.Write(BundleFileName(path), bytes);
        AddRecord(path, deps);
    }
    // Listed in dep.all, but no file exists.
    void AddRecord(const std::string& path, const std::vector<std::string>& deps = {}) {
        AssetBundleData r;
        r.shortName = ToLowerAscii(path);
        r.fullName = BundleFileName(path);
        r.debugName = path;
        for (const std::string& d : deps) r.dependencies.push_back(BundleFileName(d));
        records.push_back(std::move(r));
    }
    [[nodiscard]] std::string DepAll(bool binary = false) const {
        return binary ? WriteDependencyBinary(records) : WriteDependencyText(records);
    }
    void WriteDepAll(bool binary = false) const { dir.Write("dep.all", DepAll(binary)); }

    testing_support::TempDir dir;
    std::vector<AssetBundleData> records;
};

// A manager over a folder, with a clock the test steps.
struct SteppedManager {
    explicit SteppedManager(const BundleFolder& folder) {
        manager.SetClock([this] { return now; });
        manager.SetBundleDirectory(folder.dir.Path());
        manager.PathResolver().SetPersistentDataPath(folder.dir.Path() / "data");
        manager.Init(folder.DepAll(), nullptr);
    }
    // One frame: the clock moves, the manager ticks, and every read it started has its bytes by the next
    // frame.
    void Frame(double seconds = 0.1) {
        now += seconds;
        manager.Tick();
        manager.WaitForPendingReads();
    }
    void Frames(int n, double seconds = 0.1) {
        for (int i = 0; i < n; ++i) Frame(seconds);
    }
    double now = 0.0;
    AssetBundleManager manager;
};

}  // namespace game::testing
