// engine/assets/asset_bundle.h: a loaded bundle file: its assets by name, its main asset and its scene paths.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/bundle_format.h"

namespace engine {

class World;

class AssetBundle {
public:
    // Makes a bundle from container bytes (already unscrambled); nullptr and one warning on bad data.
    // `label` names the bundle in log lines (usually its file name).
    [[nodiscard]] static std::unique_ptr<AssetBundle> LoadFromMemory(std::span<const std::uint8_t> bytes,
                                                                     std::string label = "memory");
    // Makes a bundle from contents parsed off the main thread. `decoded` may hold, per entry, what a worker
    // decoded from its bytes (a texture, a clip; empty where nothing was); the entry's asset starts with it.
    // Main thread only: a bundle with scenes installs the scene source into the current world.
    [[nodiscard]] static std::unique_ptr<AssetBundle> FromContents(
        BundleContents contents, std::string label = "memory",
        std::vector<std::shared_ptr<void>> decoded = {});
    // Reads the file and makes a bundle from its bytes as they are; nullptr and one warning when unreadable.
    [[nodiscard]] static std::unique_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& path);

    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    // The asset of that name (exact, else case-insensitive) as T; nullptr (with a warning) when missing, of
    // another kind, unreadable or after Unload. BytesAsset reads any non-scene entry as its raw bytes.
    template <class T>
    [[nodiscard]] std::shared_ptr<T> LoadAsset(std::string_view name) {
        return std::dynamic_pointer_cast<T>(LoadAssetOfKind(name, T::kKind));
    }
    // The asset of that name whatever its kind; nullptr when missing.
    [[nodiscard]] std::shared_ptr<Asset> LoadAsset(std::string_view name);
    // The first asset of the bundle (the one the bundle was made for); nullptr for a scene-only bundle.
    [[nodiscard]] std::shared_ptr<Asset> MainAsset();
    // Asset names in bundle order, the main asset first (scenes not included).
    [[nodiscard]] std::vector<std::string> GetAllAssetNames() const;
    // Scene paths ("Assets/Pro_ca_ject/Scenes/Levels/Level01.scene"), in bundle order.
    [[nodiscard]] const std::vector<std::string>& GetAllScenePaths() const { return scenePaths_; }
    // The scene stored under a scene path or a scene name ("Level01"), case-insensitive; nullptr when absent.
    [[nodiscard]] std::shared_ptr<SceneAsset> LoadScene(std::string_view nameOrPath);

    // Frees the bundle's data. With unloadAllLoadedObjects the assets it handed out are emptied too;
    // without, they stay usable by whoever holds them.
    void Unload(bool unloadAllLoadedObjects);
    [[nodiscard]] bool IsUnloaded() const { return unloaded_; }
    [[nodiscard]] const std::string& Label() const { return label_; }

    // Every bundle currently loaded in the process, in load order (the scene source searches these).
    [[nodiscard]] static std::vector<AssetBundle*> GetAllLoadedAssetBundles();

private:
    AssetBundle(BundleContents contents, std::string label, std::vector<std::shared_ptr<void>> decoded);
    std::shared_ptr<Asset> LoadAssetOfKind(std::string_view name, AssetKind kind);
    std::shared_ptr<Asset> Materialise(std::size_t index);
    int FindEntry(std::string_view name, bool scenes) const;

    std::vector<BundleEntry> entries_;
    std::vector<std::shared_ptr<Asset>> loaded_;  // one per entry, made on first load
    std::vector<std::shared_ptr<void>> decoded_;  // per entry, decoded ahead of use; moved into the asset
    std::vector<std::string> scenePaths_;
    std::string label_;
    bool unloaded_ = false;
};

// The scene name of a scene path: "Assets/Pro_ca_ject/Scenes/Levels/Level01.scene" -> "Level01".
[[nodiscard]] std::string SceneNameFromPath(std::string_view path);

// Lets the world's SceneManager::LoadScene find scenes by name or path in the loaded bundles. Idempotent per
// world; loading a bundle with scenes installs it into the current world on its own.
void InstallBundleSceneSource(World& world);

}  // namespace engine
