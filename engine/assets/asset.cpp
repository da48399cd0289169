/*
 * Implements the asset kinds' names and range check, the JSON parsing of templates and scenes, and
 * the release of content. Releasing empties an asset in place, so its holders keep a valid object
 * that reports itself released.
 */
#include "engine/assets/asset.h"

#include "engine/core/log.h"

namespace engine {

const char* AssetKindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Template:
            return "template";
        case AssetKind::Scene:
            return "scene";
        case AssetKind::Text:
            return "text";
        case AssetKind::Texture:
            return "texture";
        case AssetKind::AudioClip:
            return "audio clip";
        case AssetKind::Font:
            return "font";
        case AssetKind::Bytes:
            return "bytes";
    }
    return "unknown";
}

// The bounds mirror the AssetKind enumerators and must move with them: ReadBundle casts a file's
// byte to AssetKind only after this check.
bool IsValidAssetKind(std::uint8_t value) {
    return value >= 1 && value <= 7;
}

void BytesAsset::ReleaseContent() {
    bytes_.clear();
    // clear() alone may keep the capacity. Spans and views taken from this asset earlier are
    // invalid from here on.
    bytes_.shrink_to_fit();
    released_ = true;
}

void DecodableAsset::ReleaseContent() {
    BytesAsset::ReleaseContent();
    // Drops only this asset's share; other holders of the decoded object keep it alive.
    decoded_.reset();
}

void TemplateAsset::ReleaseContent() {
    // An empty object rather than null, so Root() still gives readers a JSON object.
    root_ = nlohmann::json::object();
    released_ = true;
}

std::shared_ptr<TemplateAsset> TemplateAsset::Parse(std::string name, std::string_view json) {
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // tested below.
    nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Warn("assets: template '{}' is not a JSON object; skipped", name);
        return nullptr;
    }
    return std::make_shared<TemplateAsset>(std::move(name), std::move(root));
}

std::shared_ptr<SceneAsset> SceneAsset::Parse(std::string name, std::string_view json) {
    nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Warn("assets: scene '{}' is not a JSON object; skipped", name);
        return nullptr;
    }
    return std::make_shared<SceneAsset>(std::move(name), std::move(root));
}

}  // namespace engine
