// engine/ui/mask.h: clipping of children. RectMask2D clips to its rectangle with a scissor; Mask clips to its
// graphic's shape through the stencil, or (inverted) keeps only what lies outside it, for tutorial cut-outs.
// Hit-testing follows what is drawn: a pointer outside the mask (inside, when inverted) misses the children.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"

namespace engine {

// Needs a Graphic on the same object; without one it masks nothing (and warns once).
class Mask final : public ComponentBase<Mask, Behaviour> {
public:
    [[nodiscard]] const char* TypeName() const override { return "Mask"; }
    bool showMaskGraphic = true;
    bool inverted = false;
    void ReadProperties(const nlohmann::json& props, const ReadContext& ctx);

private:
    friend class UiSystem;
    bool warned_ = false;
};

class RectMask2D final : public ComponentBase<RectMask2D, Behaviour> {
public:
    [[nodiscard]] const char* TypeName() const override { return "RectMask2D"; }
    void ReadProperties(const nlohmann::json&, const ReadContext&) {}
};

}  // namespace engine
