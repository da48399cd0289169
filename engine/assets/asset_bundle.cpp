/*
 * Turns container bytes into bundles, hands out their entries as shared assets and lets worlds
 * find scenes in them. File and memory loading both end in FromContents, which builds the bundle
 * and, if it has scene paths, hooks the scene source into the current world. Assets are made from
 * entry bytes on first request and cached by entry index. The constructor and destructor keep a
 * process-wide list of live bundles, which the scene source walks on each request. Unloading
 * empties a bundle but leaves it on that list until it is destroyed.
 */
#include "engine/assets/asset_bundle.h"

#include <algorithm>
#include <mutex>

#include "engine/assets/bundle_file_reader.h"
#include "engine/assets/template_reader.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The size test comes first because std::equal takes no end for b and would read past a
    // shorter one. The casts matter because std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Live bundles. Bundles may be made on a loader thread, so the list has a lock; it is never contended in
// play. Never destroyed: bundles owned by statics (the game's bundle manager) are freed during static
// destruction.
std::mutex& LiveMutex() {
    static auto* m = new std::mutex();
    return *m;
}
std::vector<AssetBundle*>& LiveBundles() {
    static auto* v = new std::vector<AssetBundle*>();
    return *v;
}

// Marks a world whose scene manager already has the bundle source.
struct BundleSceneSourceToken {};

}  // namespace

std::unique_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::span<const std::uint8_t> bytes,
                                                         std::string label) {
    std::string error;
    std::optional<BundleContents> contents = ReadBundle(bytes, error);
    if (!contents) {
        Log::Warn("assets: '{}' is not a usable bundle: {}", label, error);
        return nullptr;
    }
    return FromContents(std::move(*contents), std::move(label));
}

std::unique_ptr<AssetBundle> AssetBundle::FromContents(BundleContents contents, std::string label,
                                                       std::vector<std::shared_ptr<void>> decoded) {
    // Read before contents is moved into the constructor below.
    const bool hasScenes = !contents.scenePaths.empty();
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<AssetBundle> bundle(
        new AssetBundle(std::move(contents), std::move(label), std::move(decoded)));
    if (hasScenes) {
        // With no current world nothing is hooked up; a world made later needs its own
        // InstallBundleSceneSource call to see these scenes.
        if (World* world = World::Current()) InstallBundleSceneSource(*world);
    }
    return bundle;
}

std::unique_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& path) {
    const FileReadResult read = ReadRegularFile(path);
    if (!read.ok) {
        Log::Warn("assets: cannot open bundle file '{}': {}", path.string(), read.error);
        return nullptr;
    }
    return LoadFromMemory({reinterpret_cast<const std::uint8_t*>(read.bytes.data()), read.bytes.size()},
                          path.filename().string());
}

// loaded_ takes its size from entries_, so entries_ must stay declared before it in the class:
// members are initialised in declaration order. The slots start null, meaning not made yet.
AssetBundle::AssetBundle(BundleContents contents, std::string label,
                         std::vector<std::shared_ptr<void>> decoded)
    : entries_(std::move(contents.entries)),
      loaded_(entries_.size()),
      decoded_(std::move(decoded)),
      scenePaths_(std::move(contents.scenePaths)),
      label_(std::move(label)) {
    std::lock_guard lock(LiveMutex());
    LiveBundles().push_back(this);
}

// Assets are shared pointers with their own content, so those still held elsewhere outlive the
// bundle with their data intact.
AssetBundle::~AssetBundle() {
    std::lock_guard lock(LiveMutex());
    auto& live = LiveBundles();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// Returns a copy, so callers iterate without holding the lock and may create or destroy bundles
// meanwhile. The pointers are borrowed: the lock protects the list, not the lifetime of the
// bundles in it.
std::vector<AssetBundle*> AssetBundle::GetAllLoadedAssetBundles() {
    std::lock_guard lock(LiveMutex());
    return LiveBundles();
}

// Two passes let an exact match beat an earlier case variant: with entries "soldier" then
// "Soldier", asking for "Soldier" gives 1, while "SOLDIER" gives 0. The scenes flag keeps scene
// entries and other assets from answering for each other.
int AssetBundle::FindEntry(std::string_view name, bool scenes) const {
    auto matches = [&](const BundleEntry& e) { return (e.kind == AssetKind::Scene) == scenes; };
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (matches(entries_[i]) && entries_[i].name == name) return static_cast<int>(i);
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (matches(entries_[i]) && EqualsIgnoreCase(entries_[i].name, name)) return static_cast<int>(i);
    return -1;
}

// Repeated calls return the same object, so users share one asset and its decoded result. The
// index must be in range and the bundle not unloaded, which callers check first. Each asset copies
// the entry's bytes, so releasing either one leaves the other whole. A template or scene that
// fails to parse leaves its slot null and is parsed again on the next request.
std::shared_ptr<Asset> AssetBundle::Materialise(std::size_t index) {
    if (loaded_[index]) return loaded_[index];
    const BundleEntry& e = entries_[index];
    std::shared_ptr<Asset> asset;
    switch (e.kind) {
        case AssetKind::Template:
            asset = TemplateAsset::Parse(e.name, e.data);
            break;
        case AssetKind::Scene:
            asset = SceneAsset::Parse(SceneNameFromPath(e.name), e.data);
            break;
        case AssetKind::Text:
            asset = std::make_shared<TextAsset>(e.name, e.data);
            break;
        case AssetKind::Texture:
            asset = std::make_shared<TextureAsset>(e.name, e.data);
            break;
        case AssetKind::AudioClip:
            asset = std::make_shared<AudioClipAsset>(e.name, e.data);
            break;
        case AssetKind::Font:
            asset = std::make_shared<FontAsset>(e.name, e.data);
            break;
        case AssetKind::Bytes:
            asset = std::make_shared<BytesAsset>(e.name, e.data);
            break;
    }
    // decoded_ may be empty or shorter than entries_, since callers can omit it. A value given for
    // an entry that is not a decodable kind is simply dropped.
    if (index < decoded_.size() && decoded_[index]) {
        if (auto* decodable = dynamic_cast<DecodableAsset*>(asset.get()))
            decodable->SetDecoded(decoded_[index]);
        decoded_[index].reset();  // the asset holds it now, and the asset is cached below
    }
    loaded_[index] = asset;
    return asset;
}

std::shared_ptr<Asset> AssetBundle::LoadAsset(std::string_view name) {
    if (unloaded_) {
        Log::Warn("assets: '{}' was unloaded; cannot load '{}'", label_, name);
        return nullptr;
    }
    const int index = FindEntry(name, false);
    if (index < 0) {
        Log::Warn("assets: '{}' holds no asset '{}'", label_, name);
        return nullptr;
    }
    return Materialise(static_cast<std::size_t>(index));
}

std::shared_ptr<Asset> AssetBundle::LoadAssetOfKind(std::string_view name, AssetKind kind) {
    if (unloaded_) {
        Log::Warn("assets: '{}' was unloaded; cannot load '{}'", label_, name);
        return nullptr;
    }
    const int index = FindEntry(name, false);
    if (index < 0) {
        Log::Warn("assets: '{}' holds no asset '{}'", label_, name);
        return nullptr;
    }
    const BundleEntry& e = entries_[static_cast<std::size_t>(index)];
    if (kind == AssetKind::Bytes && e.kind != AssetKind::Template) {
        // Raw access: a fresh BytesAsset over the entry's bytes, whatever its kind.
        if (e.kind == AssetKind::Bytes) return Materialise(static_cast<std::size_t>(index));
        // This copy is not put in loaded_: each request makes a new one, and Unload(true) does not
        // empty it.
        return std::make_shared<BytesAsset>(e.name, e.data);
    }
    if (e.kind != kind) {
        Log::Warn("assets: '{}' in '{}' is a {}, not a {}", name, label_, AssetKindName(e.kind),
                  AssetKindName(kind));
        return nullptr;
    }
    return Materialise(static_cast<std::size_t>(index));
}

std::shared_ptr<Asset> AssetBundle::MainAsset() {
    if (unloaded_) return nullptr;
    // Scene entries are skipped, so the main asset need not be at index 0.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].kind != AssetKind::Scene) return Materialise(i);
    return nullptr;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    for (const BundleEntry& e : entries_)
        if (e.kind != AssetKind::Scene) names.push_back(e.name);
    return names;
}

// Accepts the full path or the bare name, and the first scene entry matching either way wins.
// Unlike the asset lookups, a miss logs nothing, so the scene source can ask bundle after bundle
// quietly.
std::shared_ptr<SceneAsset> AssetBundle::LoadScene(std::string_view nameOrPath) {
    if (unloaded_) return nullptr;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const BundleEntry& e = entries_[i];
        if (e.kind != AssetKind::Scene) continue;
        if (EqualsIgnoreCase(e.name, nameOrPath) || EqualsIgnoreCase(SceneNameFromPath(e.name), nameOrPath))
            return std::static_pointer_cast<SceneAsset>(Materialise(i));
    }
    return nullptr;
}

// Assets can be emptied only while loaded_ still lists them, so the release comes before the
// clearing. For the same reason a call with true after one with false no longer reaches the assets
// handed out earlier.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (unloadAllLoadedObjects) {
        for (auto& asset : loaded_)
            if (asset) asset->ReleaseContent();
    }
    entries_.clear();
    entries_.shrink_to_fit();
    loaded_.clear();
    decoded_.clear();
    scenePaths_.clear();
    // Tells an unloaded bundle from one with no entries; the loaders test it before they touch the
    // cleared vectors.
    unloaded_ = true;
}

std::string SceneNameFromPath(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    // Only the last extension goes: "Maps/Arena.v2.scene" gives "Arena.v2". A dot in first place
    // is kept, so ".scene" does not become an empty name.
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return std::string(name);
}

void InstallBundleSceneSource(World& world) {
    // Every bundle with scenes comes through here; without this mark each would add another copy
    // of the source to the same world.
    if (world.HasService<BundleSceneSourceToken>()) return;
    (void)world.Service<BundleSceneSourceToken>();
    // The lambda captures nothing and asks for the live list on each request, so bundles loaded
    // later are found and destroyed ones are never touched. When several bundles hold the scene,
    // the earliest in the list wins; one whose scene fails to parse is passed over.
    world.Scenes().AddSource([](std::string_view name, Scene& scene) {
        for (AssetBundle* bundle : AssetBundle::GetAllLoadedAssetBundles()) {
            if (std::shared_ptr<SceneAsset> asset = bundle->LoadScene(name)) {
                BuildSceneRoots(*asset, scene);
                return true;
            }
        }
        return false;
    });
}

}  // namespace engine
