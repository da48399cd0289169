/*
 * Fetches text assets through the bundle manager and hands callers a copy of the text. The
 * overload without an owner forwards an empty handle to the one with an owner, which does the work
 * in the load callback. LoadTextAssetNow() builds on the first and drives the manager itself until
 * that callback has run.
 */
#include "core/assets/text_asset_loader.h"

#include <memory>

#include "core/assets/asset_bundle_manager.h"
#include "engine/core/log.h"

namespace game {

AssetBundleLoader* LoadTextAsset(AssetBundleManager& manager, std::string_view path,
                                 TextLoadedHandler handler) {
    return LoadTextAsset(manager, path, engine::Handle<engine::Object>(), std::move(handler));
}

AssetBundleLoader* LoadTextAsset(AssetBundleManager& manager, std::string_view path,
                                 engine::Handle<engine::Object> owner, TextLoadedHandler handler) {
    // The path is copied into the callback because the caller's view may be gone by the time the
    // load ends.
    return manager.Load(
        path, [path = std::string(path), owner, handler = std::move(handler)](AssetBundleInfo* info) {
            std::shared_ptr<engine::TextAsset> text;
            // The owner is looked up when the load ends, not when it was requested, as it may have
            // been destroyed in between. One awaiting destruction counts as gone.
            engine::Object* user = owner.Get();
            if (user != nullptr && user->IsDestroyPending()) user = nullptr;
            if (info != nullptr && user != nullptr)
                text = info->Require<engine::TextAsset>(user);
            else if (info != nullptr)
                text = std::dynamic_pointer_cast<engine::TextAsset>(info->MainObject());
            if (!text) {
                if (info != nullptr) engine::Log::Warn("assets: '{}' holds no text asset", path);
                if (handler) handler(std::nullopt);
                return;
            }
            if (handler) handler(std::string(text->Text()));
        });
}

std::optional<std::string> LoadTextAssetNow(AssetBundleManager& manager, std::string_view path,
                                            int maxFrames) {
    // Shared with the callback, which may still run after this function has given up and returned.
    auto result = std::make_shared<std::optional<std::string>>();
    auto done = std::make_shared<bool>(false);
    LoadTextAsset(manager, path, [result, done](std::optional<std::string> text) {
        *result = std::move(text);
        *done = true;
    });
    for (int frame = 0; frame < maxFrames && !*done; ++frame) {
        manager.Tick();
        manager.WaitForPendingReads();
    }
    if (!*done) engine::Log::Warn("assets: '{}' did not load within {} frames", path, maxFrames);
    return *result;
}

}  // namespace game
