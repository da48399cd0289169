// Instantiating a 200-object template, and loading every table of content/GameJson from real bundles.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/assets/asset_bundle_manager.h"
#include "core/assets/text_asset_loader.h"
#include "engine/assets/template_reader.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tools/bundle_builder/builder.h"

namespace {

namespace fs = std::filesystem;

class BenchMarker final : public engine::ComponentBase<BenchMarker> {
public:
    [[nodiscard]] const char* TypeName() const override { return "BenchMarker"; }
    // Reads one plain number and one object reference, so instantiating also pays for property
    // lookup and for resolving a name. A missing or non-string anchor leaves the handle at its
    // default.
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
        weight = props.value("weight", 0.0f);
        if (auto it = props.find("anchor"); it != props.end() && it->is_string())
            anchor = ctx.ResolveObject(it->get<std::string>());
    }
    float weight = 0.0f;
    engine::Handle<engine::GameObject> anchor;
};

// 1 root + 10 limbs x (1 + 18 parts) + 9 extra = 200 objects, each part with a marker pointing at its limb.
nlohmann::json SoldierTemplate() {
    nlohmann::json root = {{"name", "Soldier"}, {"children", nlohmann::json::array()}};
    // Counts the root first. Each limb adds 1 + 18 = 19, which gives 191 after ten limbs, and the
    // last loop fills up with Extra191 to Extra199.
    int objects = 1;
    for (int limb = 0; limb < 10; ++limb) {
        const std::string limbName = "Limb" + std::to_string(limb);
        nlohmann::json l = {{"name", limbName}, {"children", nlohmann::json::array()}};
        ++objects;
        for (int part = 0; part < 18; ++part, ++objects) {
            // The additional braces around the component make "components" an array holding one
            // object. The anchor is the name of the limb that is this part's parent.
            l["children"].push_back(
                {{"name", "Part" + std::to_string(part)},
                 {"transform", {{"position", {part, limb, 0}}, {"rotation", {0, 15 * part, 0}}}},
                 {"components", {{{"type", "BenchMarker"}, {"weight", 0.5}, {"anchor", limbName}}}}});
        }
        // push_back copies the limb, so it has to come after the parts are filled in; later
        // changes to l would not reach the root.
        root["children"].push_back(l);
    }
    for (; objects < 200; ++objects)
        root["children"].push_back({{"name", "Extra" + std::to_string(objects)}});
    return root;
}

void BM_InstantiateTemplate200Objects(benchmark::State& state) {
    // The library may call this function several times while it looks for an iteration count. A
    // function-local static runs its initialiser once, so the type is registered a single time.
    static const bool registered = [] {
        engine::ComponentRegistry::Instance().Register<BenchMarker>("BenchMarker");
        return true;
    }();
    (void)registered;
    engine::Log::SetLevel(engine::LogLevel::Warn);
    engine::World world;
    // Built outside the loop, so making the JSON and the asset is not timed.
    const engine::TemplateAsset asset("Soldier", SoldierTemplate());
    for (auto _ : state) {
        engine::GameObject& root = engine::Instantiate(asset);
        benchmark::DoNotOptimize(&root);
        // Destroying the copy in the same iteration keeps the world at a constant size. The
        // reported time is therefore for creating and destroying the 200 objects together.
        engine::DestroyImmediate(&root);
    }
    state.counters["objects"] = 200;
    state.counters["objects/s"] =
        benchmark::Counter(200.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InstantiateTemplate200Objects)->Unit(benchmark::kMicrosecond);

// A bundle folder built from the real content/, once per process, removed at exit.
struct BundleFolder {
    // The process id in the name keeps two benches running at once out of each other's folder. A
    // failed build is only logged, and path is set either way.
    BundleFolder()
        : path(fs::temp_directory_path() / ("bulwark_bench_bundles_" + std::to_string(::getpid()))) {
        const tools::BuildResult built =
            tools::BuildBundles({.contentDir = fs::path(BULWARK_SOURCE_DIR) / "content", .outDir = path});
        if (!built.ok) engine::Log::Error("bench: could not build bundles from content/");
    }
    // The error_code overload reports a failed removal without throwing; an exception leaving a
    // destructor would end the process.
    ~BundleFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// The first call builds the bundles. The static lives until the process exits, so the returned
// reference stays valid for every caller.
const fs::path& ContentBundles() {
    static const BundleFolder folder;
    return folder.path;
}

void BM_LoadAllTablesFromBundles(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    // Asset names come from listing the source folder, so a new table is picked up without a
    // change here. A file X.json becomes "Assets.Pro_ca_ject.GameJson.X.json". With the folder
    // missing, ec absorbs the error and the list stays empty.
    std::vector<std::string> tables;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fs::path(BULWARK_SOURCE_DIR) / "content" / "GameJson", ec))
        if (e.path().extension() == ".json")
            tables.push_back("Assets.Pro_ca_ject.GameJson." + e.path().filename().string());
    const fs::path& dir = ContentBundles();
    std::string dep;
    {
        std::ifstream in(dir / "dep.all", std::ios::binary);
        dep.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::size_t bytes = 0;
    int failed = 0;
    for (auto _ : state) {
        game::AssetBundleManager manager;  // cold: every table read, unscrambled and parsed
        manager.SetClock([] { return 0.0; });
        manager.SetBundleDirectory(dir);
        manager.Init(dep, nullptr);
        int done = 0;
        for (const std::string& t : tables) {
            game::LoadTextAsset(manager, t, [&](std::optional<std::string> text) {
                // Counted before the check for a missing text, so a failed table also lets the
                // frame loop below finish.
                ++done;
                if (!text) {
                    ++failed;
                    return;
                }
                bytes += text->size();
                // With exceptions turned off, malformed JSON yields a discarded value instead of a
                // throw; failed counts only texts that did not arrive.
                const nlohmann::json rows = nlohmann::json::parse(*text, nullptr, false);
                benchmark::DoNotOptimize(rows.size());
            });
        }
        // Tick moves the loads on and the wait blocks until reads are in, so the next Tick has
        // results to work with. The cap of 100 frames stops a load that never completes from
        // hanging the bench.
        for (int frame = 0; frame < 100 && done < static_cast<int>(tables.size()); ++frame) {
            manager.Tick();
            manager.WaitForPendingReads();
        }
    }
    state.counters["tables"] = static_cast<double>(tables.size());
    state.counters["failed"] = failed;
    // bytes adds up over all iterations, and the rate divides it by the total time. It measures
    // the text handed to the callback, in units of 1,000,000 bytes.
    state.counters["MB/s"] =
        benchmark::Counter(static_cast<double>(bytes) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LoadAllTablesFromBundles)->Unit(benchmark::kMillisecond);

}  // namespace
