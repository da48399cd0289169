// core/services/sprite_resource_set.h: a set of UI sprites and textures picked by name at run time, carried
// by a sprite-set template. A sprite missing under its name is also looked for as "Wheel-" + name.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"

namespace game {

class SpriteResourceSet final : public engine::ComponentBase<SpriteResourceSet, engine::Component> {
public:
    static constexpr std::string_view FallbackPrefix = "Wheel-";
    [[nodiscard]] const char* TypeName() const override { return "SpriteResourceSet"; }

    // Builds the name maps: every non-empty sprite and texture under its own name (the first of a repeated
    // name stays, logged).
    void Init();
    // The sprite of that name, else "Wheel-" + name; nullptr with the warning "Sprite key is null:" + name.
    [[nodiscard]] std::shared_ptr<engine::Sprite> GetSprite(std::string_view name) const;
    // The texture of that name (no fallback prefix); nullptr with the same warning.
    [[nodiscard]] std::shared_ptr<engine::Texture> GetTexture(std::string_view name) const;

    // What the template sets.
    void SetSprites(std::vector<std::shared_ptr<engine::Sprite>> sprites) { sprites_ = std::move(sprites); }
    void SetTextures(std::vector<std::shared_ptr<engine::Texture>> textures) {
        textures_ = std::move(textures);
    }
    [[nodiscard]] const std::vector<std::shared_ptr<engine::Sprite>>& Sprites() const { return sprites_; }
    [[nodiscard]] const std::vector<std::shared_ptr<engine::Texture>>& Textures() const { return textures_; }
    [[nodiscard]] std::size_t SpriteCount() const { return spriteMap_ ? spriteMap_->size() : 0; }

    // Template properties:
    //   {"atlas": "<texture asset>", "sprites": [{"name", "texture"?, "rect": [x, y, w, h] (top-left origin,
    //    pixels), "border"?: [l, b, r, t]}], "textures": ["<texture asset>", ...]}
    // Texture assets are found by name in the loaded bundles; a missing one is logged and its sprites
    // skipped.
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);

    // Where texture assets are found by name (default: the loaded asset bundles, decoded once per asset).
    using TextureFinder = std::function<std::shared_ptr<engine::Texture>(std::string_view name)>;
    static void SetTextureFinder(TextureFinder finder);
    [[nodiscard]] static std::shared_ptr<engine::Texture> FindTexture(std::string_view name);

private:
    std::vector<std::shared_ptr<engine::Sprite>> sprites_;
    std::unique_ptr<std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>>> spriteMap_;
    std::vector<std::shared_ptr<engine::Texture>> textures_;
    std::map<std::string, std::shared_ptr<engine::Texture>, std::less<>> textureMap_;

public:
    SpriteResourceSet() = default;
    SpriteResourceSet(const SpriteResourceSet& other)
        : engine::ComponentBase<SpriteResourceSet, engine::Component>(other),
          sprites_(other.sprites_),
          textures_(other.textures_) {}
};

}  // namespace game
