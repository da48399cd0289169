/*
 * Works out the folder bundles are read from and the per-user folder for cached ones. Constructing
 * a resolver registers it in one process-wide slot, which Instance() reads back. The bundle folder
 * is set at construction from the executable's location and stays until a caller replaces it. The
 * cache folder is worked out on first request and remembered until the persistent path changes.
 */
#include "core/assets/asset_bundle_path_resolver.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/log.h"

namespace game {
namespace {

AssetBundlePathResolver*& Newest() {
    static AssetBundlePathResolver* newest = nullptr;
    return newest;
}

std::filesystem::path DefaultDataPath() {
    // A variable that is set but empty counts as unset, otherwise the result would be a path
    // relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return std::filesystem::path(xdg) / "bulwark";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".local" / "share" / "bulwark";
    std::error_code ec;
    return std::filesystem::temp_directory_path(ec) / "bulwark";
}

}  // namespace

AssetBundlePathResolver::AssetBundlePathResolver() : bundleDir_(DefaultBundleDirectory()) {
    Newest() = this;
}

AssetBundlePathResolver::~AssetBundlePathResolver() {
    // An older resolver must not unregister a newer one. With A built and then B, destroying A
    // changes nothing, while destroying B leaves nullptr and does not bring A back.
    if (Newest() == this) Newest() = nullptr;
}

AssetBundlePathResolver* AssetBundlePathResolver::Instance() {
    return Newest();
}

std::filesystem::path AssetBundlePathResolver::GetBundleSourceFile(std::string_view fileName,
                                                                   bool /*webForm*/) const {
    return bundleDir_ / std::filesystem::path(fileName);
}

void AssetBundlePathResolver::SetPersistentDataPath(std::filesystem::path dir) {
    persistentDataPath_ = std::move(dir);
    // Forgets the remembered folder so that the next BundleCacheDir() call builds it under the new
    // path.
    cacheDir_.clear();
}

std::filesystem::path AssetBundlePathResolver::BundleCacheDir() {
    if (cacheDir_.empty()) {
        const std::filesystem::path base =
            persistentDataPath_.empty() ? DefaultDataPath() : persistentDataPath_;
        std::error_code ec;
        cacheDir_ = std::filesystem::absolute(base / BundleSaveDirName(), ec);
        if (ec) cacheDir_ = base / BundleSaveDirName();
        // A failure here is only logged. cacheDir_ is already set, so later calls return the same
        // path without trying again.
        std::filesystem::create_directories(cacheDir_, ec);
        if (ec)
            engine::Log::Warn("assets: cannot make the cache folder '{}': {}", cacheDir_.string(),
                              ec.message());
    }
    return cacheDir_;
}

std::filesystem::path AssetBundlePathResolver::DefaultBundleDirectory() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return std::filesystem::path("AssetBundles");
    return exe.parent_path() / "AssetBundles";
}

}  // namespace game
