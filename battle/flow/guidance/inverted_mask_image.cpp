/*
 * Works out how deep an image sits under UI masks, derives the stencil test that draws outside
 * them, and on enable flips the nearest mask above to inverted.
 */
#include "battle/flow/guidance/inverted_mask_image.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/ui/mask.h"

namespace game {

// Counts from the parent up, and an ancestor counts when it has both a Mask and a Graphic.
int InvertedMaskImage::StencilDepth() const {
    if (!maskable) return 0;
    int depth = 0;
    for (const engine::Transform* t = GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        const engine::GameObject& go = t->GetGameObject();
        if (go.GetComponent<engine::Mask>() != nullptr && go.GetComponent<engine::Graphic>() != nullptr)
            ++depth;
    }
    return depth;
}

std::optional<InvertedStencil> InvertedMaskImage::MakeInvertedMaterial() const {
    const int depth = StencilDepth();
    if (depth <= 0 || GetGameObject().GetComponent<engine::Mask>() != nullptr) return std::nullopt;
    // Sets one bit per mask level: depth 1 gives 1, depth 2 gives 3.
    const int id = (1 << depth) - 1;
    return InvertedStencil{id, id, true};
}

void InvertedMaskImage::OnEnable() {
    Graphic::OnEnable();
    if (!maskable) return;
    // Stops at the nearest mask, so masks further up keep their own setting.
    for (engine::Transform* t = GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        if (auto* mask = t->GetGameObject().GetComponent<engine::Mask>()) {
            mask->inverted = true;
            return;
        }
    }
    engine::Log::Warn("tutorial: '{}' has no mask above it; it draws everywhere", GetGameObject().Name());
}

void InvertedMaskImage::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    ReadGraphicProperties(props, ctx);
    // A missing key means maskable.
    maskable = props.value("maskable", true);
}

}  // namespace game
