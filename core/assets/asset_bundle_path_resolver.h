// core/assets/asset_bundle_path_resolver.h: where bundle files and dep.all are read from.
// On Linux the package's bundle folder is "<exe dir>/AssetBundles", or the folder given with --bundles DIR.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace game {

class AssetBundlePathResolver {
public:
    // The newest resolver becomes the process's one (Instance()).
    AssetBundlePathResolver();
    virtual ~AssetBundlePathResolver();
    AssetBundlePathResolver(const AssetBundlePathResolver&) = delete;
    AssetBundlePathResolver& operator=(const AssetBundlePathResolver&) = delete;
    // The newest live resolver, or nullptr.
    [[nodiscard]] static AssetBundlePathResolver* Instance();

    [[nodiscard]] virtual std::string BundleSaveDirName() const { return "AssetBundles"; }
    // The file's path in the bundle folder. Both forms are the same local path here: the web form only tells
    // the caller the read is asynchronous.
    [[nodiscard]] virtual std::filesystem::path GetBundleSourceFile(std::string_view fileName,
                                                                    bool webForm) const;
    [[nodiscard]] virtual std::string DependFileName() const { return "dep.all"; }
    // "<persistent data>/AssetBundles", made on first use (nothing reads or writes it).
    [[nodiscard]] virtual std::filesystem::path BundleCacheDir();

    // The folder holding the bundles and dep.all (what --bundles DIR sets).
    void SetBundleDirectory(std::filesystem::path dir) { bundleDir_ = std::move(dir); }
    [[nodiscard]] const std::filesystem::path& BundleDirectory() const { return bundleDir_; }
    // The user's data folder (the preferences module's --data-dir); the cache dir goes under it.
    void SetPersistentDataPath(std::filesystem::path dir);
    // "<exe dir>/AssetBundles"; "./AssetBundles" when the executable's folder cannot be found.
    [[nodiscard]] static std::filesystem::path DefaultBundleDirectory();

private:
    std::filesystem::path bundleDir_;
    std::filesystem::path persistentDataPath_;
    std::filesystem::path cacheDir_;
};

}  // namespace game
