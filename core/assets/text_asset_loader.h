// core/assets/text_asset_loader.h: text assets (the configuration tables) by dotted asset path.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/handle.h"

namespace game {

class AssetBundleManager;
class AssetBundleLoader;

// Receives the text, or nullopt when the bundle is missing, unreadable or holds no text asset (logged).
using TextLoadedHandler = std::function<void(std::optional<std::string> text)>;

// Loads the bundle of the path and hands its main text asset to the handler on a later frame. The text is
// copied out, so nothing stays retained: the bundle unloads with the next unused-bundle sweep.
AssetBundleLoader* LoadTextAsset(AssetBundleManager& manager, std::string_view path,
                                 TextLoadedHandler handler);
// The same, with the text asset retained for `owner` (the configuration tables are held for the loading
// screen's object): the bundle stays loaded while the owner lives. An empty or destroyed owner retains
// nothing.
AssetBundleLoader* LoadTextAsset(AssetBundleManager& manager, std::string_view path,
                                 engine::Handle<engine::Object> owner, TextLoadedHandler handler);

// For tests and tools: loads at once by ticking the manager (waiting for its reads) until the load ends, at
// most maxFrames ticks. nullopt on failure or when it did not end.
[[nodiscard]] std::optional<std::string> LoadTextAssetNow(AssetBundleManager& manager, std::string_view path,
                                                          int maxFrames = 1000);

}  // namespace game
