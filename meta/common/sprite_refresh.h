// meta/common/sprite_refresh.h: panels that open before the sprite set has arrived get the placeholder for
// every named sprite; the placeholder keeps the name, so the panel asks again once the set may be there.
#pragma once

#include "engine/core/game_object.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"

namespace game {

// Re-resolves every placeholder sprite under root (inactive objects too). Returns how many are still missing.
inline int RefreshPlaceholderSprites(engine::GameObject& root) {
    int missing = 0;
    const std::shared_ptr<engine::Texture> placeholder = engine::Texture::Placeholder();
    for (engine::UiImage* image : root.GetComponentsInChildren<engine::UiImage>(true)) {
        const std::shared_ptr<engine::Sprite>& sprite = image->GetSprite();
        if (sprite == nullptr || sprite->texture != placeholder || sprite->name.empty()) continue;
        std::shared_ptr<engine::Sprite> found = engine::FindUiSprite(sprite->name);
        if (found->texture == placeholder) ++missing;
        image->SetSprite(std::move(found));
    }
    return missing;
}

}  // namespace game
