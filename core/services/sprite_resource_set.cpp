/*
 * Reads named sprites and textures from template properties and answers lookups by name.
 * ReadProperties fills the lists sprites_ and textures_, Init turns those lists into the maps, and
 * GetSprite and GetTexture read the maps alone, so a lookup made before Init finds nothing.
 * Copying a set copies the lists but not the maps, so each copy needs its own Init. Textures come
 * through FindTexture, which asks one finder shared by the whole program or, when none is set,
 * searches the loaded bundles.
 */
#include "core/services/sprite_resource_set.h"

#include <nlohmann/json.hpp>

#include "engine/assets/asset_bundle.h"
#include "engine/core/log.h"

namespace game {

namespace {

// A function-local static is built on first use, so the finder can be set from another file's
// static initialiser without depending on initialisation order.
SpriteResourceSet::TextureFinder& Finder() {
    static SpriteResourceSet::TextureFinder finder;
    return finder;
}

std::shared_ptr<engine::Texture> FindInLoadedBundles(std::string_view name) {
    for (engine::AssetBundle* bundle : engine::AssetBundle::GetAllLoadedAssetBundles()) {
        if (bundle == nullptr || bundle->IsUnloaded()) continue;
        bool has = false;
        // A bundle is asked to load only when it lists exactly this name. If the load then yields
        // no texture asset, the search moves on to the next bundle.
        for (const std::string& n : bundle->GetAllAssetNames()) {
            if (n == name) has = true;
        }
        if (!has) continue;
        std::shared_ptr<engine::TextureAsset> asset = bundle->LoadAsset<engine::TextureAsset>(name);
        if (!asset) continue;
        // Decoded once per asset, however many sets and images share it.
        if (auto decoded = std::static_pointer_cast<engine::Texture>(asset->Decoded())) return decoded;
        std::shared_ptr<engine::Texture> texture =
            engine::Texture::LoadPng(asset->Bytes(), std::string(name));
        // Kept on the asset so that the next lookup returns early above. It is read back with an
        // unchecked static cast, so whatever is stored here has to be an engine::Texture.
        asset->SetDecoded(texture);
        return texture;
    }
    return nullptr;
}

float At(const nlohmann::json& a, std::size_t i) {
    // The bounds test has to come before a[i], because indexing a const json array past its end is
    // undefined. A missing or non-numeric element counts as 0: At([4, 8], 2) gives 0.
    return a.is_array() && i < a.size() && a[i].is_number() ? a[i].get<float>() : 0.0f;
}

}  // namespace

void SpriteResourceSet::SetTextureFinder(TextureFinder finder) {
    // Affects later lookups only; textures a set already holds stay. An empty function brings back
    // the search through the bundles.
    Finder() = std::move(finder);
}

std::shared_ptr<engine::Texture> SpriteResourceSet::FindTexture(std::string_view name) {
    return Finder() ? Finder()(name) : FindInLoadedBundles(name);
}

void SpriteResourceSet::Init() {
    // Built once, from what sprites_ holds at that moment. With no sprites the pointer stays null,
    // which GetSprite and SpriteCount both allow for.
    if (!spriteMap_ && !sprites_.empty()) {
        spriteMap_ = std::make_unique<std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>>>();
        for (const auto& sprite : sprites_) {
            if (!sprite) continue;
            if (!spriteMap_->emplace(sprite->name, sprite).second) {
                engine::Log::Warn("sprites: sprite \"{}\" appears twice in the set; the first is kept",
                                  sprite->name);
            }
        }
    }
    for (const auto& texture : textures_) {
        if (!texture) continue;
        if (!textureMap_.emplace(texture->Name(), texture).second) {
            engine::Log::Warn("sprites: texture \"{}\" appears twice in the set; the first is kept",
                              texture->Name());
        }
    }
}

std::shared_ptr<engine::Sprite> SpriteResourceSet::GetSprite(std::string_view name) const {
    if (spriteMap_) {
        if (auto it = spriteMap_->find(name); it != spriteMap_->end()) return it->second;
        // The exact name wins over the prefixed one: "Gold" is tried first, then "Wheel-Gold".
        const std::string fallback = std::string(FallbackPrefix) + std::string(name);
        if (auto it = spriteMap_->find(fallback); it != spriteMap_->end()) return it->second;
    }
    engine::Log::Warn("sprites: Sprite key is null:{}", name);
    return nullptr;
}

std::shared_ptr<engine::Texture> SpriteResourceSet::GetTexture(std::string_view name) const {
    if (auto it = textureMap_.find(name); it != textureMap_.end()) return it->second;
    engine::Log::Warn("sprites: Sprite key is null:{}", name);
    return nullptr;
}

void SpriteResourceSet::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    std::map<std::string, std::shared_ptr<engine::Texture>, std::less<>> cache;
    auto texture = [&](const std::string& name) -> std::shared_ptr<engine::Texture> {
        if (auto it = cache.find(name); it != cache.end()) return it->second;
        std::shared_ptr<engine::Texture> found = FindTexture(name);
        if (!found) ctx.Warn("sprite set texture \"" + name + "\" is not loaded");
        // Misses are cached too, as null, so a texture named by twenty sprites is searched for and
        // warned about once per call.
        cache.emplace(name, found);
        return found;
    };
    const std::string atlas =
        props.contains("atlas") && props["atlas"].is_string() ? props["atlas"].get<std::string>() : "";
    if (auto it = props.find("sprites"); it != props.end() && it->is_array()) {
        for (const nlohmann::json& entry : *it) {
            if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
                ctx.Warn("sprite set entry without a name; skipped");
                continue;
            }
            const std::string texName = entry.contains("texture") && entry["texture"].is_string()
                                            ? entry["texture"].get<std::string>()
                                            : atlas;
            std::shared_ptr<engine::Texture> tex = texture(texName);
            if (!tex) continue;
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->name = entry["name"].get<std::string>();
            sprite->texture = tex;
            // Without a rect, x and y are 0 and the size is the texture's own, so the sprite
            // covers the whole texture.
            const nlohmann::json rect = entry.value("rect", nlohmann::json::array());
            const float x = At(rect, 0), y = At(rect, 1);
            const float w = rect.size() >= 4 ? At(rect, 2) : static_cast<float>(tex->Width());
            const float h = rect.size() >= 4 ? At(rect, 3) : static_cast<float>(tex->Height());
            // Files give rectangles from the top-left, as image editors do; sprites count from the bottom.
            const float bottom = static_cast<float>(tex->Height()) - (y + h);
            // Stored as two corners, low then high. On a texture 256 high, [10, 20, 30, 40] gives
            // bottom 256 - 60 = 196, so the corners are (10, 196) and (40, 236).
            sprite->rect = {{x, bottom}, {x + w, bottom + h}};
            const nlohmann::json border = entry.value("border", nlohmann::json::array());
            sprite->border = {At(border, 0), At(border, 1), At(border, 2), At(border, 3)};
            sprites_.push_back(std::move(sprite));
        }
    }
    if (auto it = props.find("textures"); it != props.end() && it->is_array()) {
        for (const nlohmann::json& entry : *it) {
            if (!entry.is_string()) continue;
            // Shares the cache with the sprites above, so a texture named in both places is the
            // same object.
            if (std::shared_ptr<engine::Texture> tex = texture(entry.get<std::string>()))
                textures_.push_back(tex);
        }
    }
}

}  // namespace game
