// battle/flow/guidance/inverted_mask_image.h: a plain-colour image that draws only outside the mask above it
// (the tutorial's dark overlay around its cut-outs). On enable it turns the nearest mask above it into an
// inverted one, which is how the UI draws and hit-tests outside a mask's shape.
#pragma once

#include <optional>

#include "engine/ui/graphic.h"

namespace game {

// The stencil test of the inverted draw: pass where the stencil is not the mask's reference value.
struct InvertedStencil {
    int id = 0;        // (1 << depth) - 1
    int readMask = 0;  // the id
    bool notEqual = true;
    friend bool operator==(const InvertedStencil&, const InvertedStencil&) = default;
};

class InvertedMaskImage final : public engine::ComponentBase<InvertedMaskImage, engine::Graphic> {
public:
    [[nodiscard]] const char* TypeName() const override { return "InvertedMaskImage"; }
    bool maskable = true;

    // Masks above this image (0 when not maskable).
    [[nodiscard]] int StencilDepth() const;
    // The stencil test for the current depth; none at depth 0, or when the image carries a mask itself.
    [[nodiscard]] std::optional<InvertedStencil> MakeInvertedMaterial() const;

    void OnEnable() override;
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
};

}  // namespace game
