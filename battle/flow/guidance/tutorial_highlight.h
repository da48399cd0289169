// battle/flow/guidance/tutorial_highlight.h: cuts one hole into the tutorial's overlay around its anchor.
// Sizes are in UI world units (the screen is 10.8 across), converted to the hole graphic's units here, so a
// highlight keeps its size on every screen shape.
#pragma once

#include "battle/flow/guidance/tutorial_hole_graphic.h"
#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace game {

class TutorialHighlight final : public engine::ComponentBase<TutorialHighlight, engine::Behaviour> {
public:
    [[nodiscard]] const char* TypeName() const override { return "TutorialHighlight"; }

    engine::Handle<TutorialHoleGraphic> hole;      // "hole": the overlay's hole graphic
    engine::Handle<engine::RectTransform> anchor;  // "anchor": moved over the widget to point at
    HoleRect current;                              // the last rectangle cut, in the hole's units

    // One rectangle of width x height centred on the anchor; the hole graphic is shown.
    void ShowRect(float width, float height);
    // One circle of the radius about the anchor's centre.
    void ShowCircle(float radius);

    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;

private:
    // The anchor's point in the hole's units and the world size of one hole unit; false without both.
    bool Frame(glm::vec2& point, glm::vec2& unitWorld) const;
};

}  // namespace game
