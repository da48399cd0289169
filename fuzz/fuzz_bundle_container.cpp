// Fuzzes the bundle container: parse, then touch every asset and scene it claims to hold.
#include <cstddef>
#include <cstdint>

#include "engine/assets/asset_bundle.h"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The static's initialiser runs once per process, on the first input, so logging is off before
    // anything is parsed.
    static const bool quiet = (engine::Log::SetLevel(engine::LogLevel::Off), true);
    (void)quiet;
    auto bundle = engine::AssetBundle::LoadFromMemory({data, size}, "fuzz");
    // A rejected input is a normal outcome.
    if (!bundle) return 0;
    (void)bundle->MainAsset();
    // Each name is loaded untyped and as two asset types, whatever the entry really is, to
    // exercise type mismatches too.
    for (const std::string& name : bundle->GetAllAssetNames()) {
        (void)bundle->LoadAsset(name);
        (void)bundle->LoadAsset<engine::BytesAsset>(name);
        (void)bundle->LoadAsset<engine::TemplateAsset>(name);
    }
    for (const std::string& path : bundle->GetAllScenePaths()) (void)bundle->LoadScene(path);
    bundle->Unload(true);
    return 0;
}
